// Adds each airport's IANA time zone, found by its position with @photostructure/tz-lookup, to
// the CSV that airport-csv.py writes (icao,iata,country,latitude,longitude,city,short_name), and
// writes the table data/AirportZones.csv: icao,iata,country,latitude,longitude,zone,city,
// short_name. The zone stays the sixth column, where the table had it before it had cities.
//
//     node tools/airports/airport-zones.mjs TZ-LOOKUP-DIR POSITIONS.CSV > AirportZones.csv
//
// The fields of the input hold no commas or quotes (codes, a country code, numbers and place
// names cut at their first comma), so a split on commas reads them. Runs only when tools/airports/regenerate does.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";

const [lookupDir, positionsPath] = process.argv.slice(2);
if (!lookupDir || !positionsPath) {
  console.error("usage: airport-zones.mjs TZ-LOOKUP-DIR POSITIONS.CSV > AirportZones.csv");
  process.exit(2);
}
const tzlookup = createRequire(import.meta.url)(path.resolve(lookupDir, "tz.js"));

const lines = readFileSync(positionsPath, "utf8").split("\n").filter((line) => line !== "");
const out = ["icao,iata,country,latitude,longitude,zone,city,short_name"];
for (const line of lines.slice(1)) {
  const fields = line.split(",");
  if (fields.length !== 7 || /["]/.test(line)) {
    console.error(`${positionsPath}: unexpected line: ${line}`);
    process.exit(1);
  }
  const zone = tzlookup(Number(fields[3]), Number(fields[4]));
  out.push([...fields.slice(0, 5), zone, ...fields.slice(5)].join(","));
}
process.stdout.write(out.join("\n") + "\n");
