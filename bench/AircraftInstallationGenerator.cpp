/*
 * Writes a made-up simulator installation to disk for the aircraft import benchmarks. It holds a
 * prefix folder whose dosdevices/c: link points at drive_c, one aircraft folder per requested
 * count under drive_c/FS2002/Aircraft with one config file each, and an aircraft list beside the
 * prefix. A single mt19937 seeded from `seed` drives every choice in call order, so equal
 * arguments give the same files. Each file's text is built in a ConfigText, by livery for each
 * livery section and by flightModel once, then written by writeFile. Every livery title is kept,
 * so the list can name titles that exist as well as some that do not.
 */
#include "AircraftInstallationGenerator.h"

#include "BenchSupport.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace quillby::bench {

namespace {

namespace fs = std::filesystem;

// An aircraft type. Maker and model go into titles and the ui keys, sim names the folder and fills
// the sim= and kb_checklists values, and atcType fills atc_type in [General].
struct Type {
    const char* maker;
    const char* model;
    const char* sim;
    const char* atcType;
};

// Ten types, one picked uniformly per folder by random() % std::size(kTypes).
const Type kTypes[] = {
    {"Boeing", "737-400", "b737_400", "BOEING"}, {"Boeing", "747-400", "b747_400", "BOEING"},
    {"Boeing", "757-200", "b757_200", "BOEING"}, {"Boeing", "777-300ER", "b777_300", "BOEING"},
    {"Airbus", "A320-200", "a320", "AIRBUS"},    {"Airbus", "A340-300", "a340", "AIRBUS"},
    {"Embraer", "190", "emb190", "EMBRAER"},     {"Bombardier", "CRJ-700", "crj700", "CANADAIR"},
    {"BAe", "146-200", "bae146", "BAE"},         {"Fokker", "F100", "f100", "FOKKER"},
};

// A generated airline, which supplies the airline keys of a livery section.
struct Airline {
    std::string code;     // three letters, as atc_parking_codes gives them
    std::string callsign; // atc_airline
    std::string name;     // ui_variation
};

// Makes `count` airlines from the shared generator. Each has a code of 3 capitals, a callsign of 4
// to 9 capitals (4 + random() % 6), and a name of one capital, 3 to 10 small letters and "
// Airlines". Nothing keeps codes or names distinct, so two airlines may share one.
std::vector<Airline> makeAirlines(std::mt19937& random, std::size_t count) {
    std::vector<Airline> airlines;
    for (std::size_t i = 0; i < count; ++i) {
        Airline a;
        a.code = randomLetters(random, 3);
        a.callsign = randomLetters(random, 4 + random() % 6);
        a.name =
            randomLetters(random, 1) + randomLetters(random, 3 + random() % 8, 'a') + " Airlines";
        airlines.push_back(std::move(a));
    }
    return airlines;
}

// Writes `text` with the line ends the file uses.
class ConfigText {
public:
    // The line end is fixed per object, so each file is wholly CRLF or wholly LF. m_lineEnd points
    // at a string literal, which lives for the whole program.
    explicit ConfigText(bool crlf) : m_lineEnd(crlf ? "\r\n" : "\n") {}
    // Appends the text and the file's line end, and returns the object so calls chain; line("")
    // gives a blank line.
    ConfigText& line(const std::string& text) {
        m_text += text;
        m_text += m_lineEnd;
        return *this;
    }
    const std::string& text() const { return m_text; }

private:
    const char* m_lineEnd;
    std::string m_text;
};

// Appends one livery section numbered `n`: the header, the title, the sim, texture, ATC and ui
// keys, then a blank line. The texture, atc_id, atc_heavy and the painter in description draw
// further values from `random`, so each call shifts every later random value.
void livery(ConfigText& out, std::mt19937& random, std::size_t n, const std::string& title,
            const Type& type, const Airline& airline) {
    // The section name comes in three casings, chosen uniformly; for example, n = 2 with index 1
    // gives "[Fltsim.2]".
    static const char* const kSectionSpelling[] = {"fltsim", "Fltsim", "FLTSIM"};
    out.line(std::string("[") + kSectionSpelling[random() % 3] + "." + std::to_string(n) + "]")
        .line("title=" + title)
        .line(std::string("sim=") + type.sim)
        .line("model=")
        .line("panel=")
        .line("sound=")
        .line("texture=" + airline.code + "." + randomLetters(random, 2))
        .line("kb_checklists=" + std::string(type.sim) + "_check")
        .line("atc_id=" + randomLetters(random, 1) + "-" + randomLetters(random, 4))
        .line("atc_airline=" + airline.callsign)
        .line("atc_flight_number=")
        .line("atc_heavy=" + std::to_string(random() % 2))
        .line("atc_parking_types=GATE")
        .line("atc_parking_codes=" + airline.code)
        .line(std::string("ui_manufacturer=") + type.maker)
        .line(std::string("ui_type=\"") + type.model + "\"")
        .line("ui_variation=" + airline.name)
        .line("ui_typerole=\"Commercial Airliner\"")
        .line("ui_createdby=\"Synthetic Traffic\"")
        .line("description=\"" + airline.name + " " + type.model + ", painted by " +
              randomLetters(random, 1) + randomLetters(random, 6, 'a') + "\"")
        .line("");
}

// The flight model and the rest: most of a real file's lines.
void flightModel(ConfigText& out, std::mt19937& random, const Type& type) {
    // Fixed sections with a few random weights. Each repeated block below draws its count from
    // `random` before writing its lines, so files differ in length.
    out.line("[General]")
        .line(std::string("atc_type=") + type.atcType)
        .line(std::string("atc_model=") + type.model)
        .line("editable=0")
        .line("performance=\"Cruise speed: 450 kts\"")
        .line("Category=airplane")
        .line("")
        .line("[WEIGHT_AND_BALANCE]")
        .line("max_gross_weight = " + std::to_string(120000 + random() % 400000))
        .line("empty_weight = " + std::to_string(60000 + random() % 200000) + "  // (pounds)")
        .line("reference_datum_position = 0.0, 0.0, 0.0")
        .line("empty_weight_CG_position = " + std::to_string(random() % 10) + ", 0.0, 0.0")
        .line("max_number_of_stations = 50")
        .line("")
        .line("[flight_tuning]")
        .line("cruise_lift_scalar=1.0")
        .line("parasite_drag_scalar=1.0")
        .line("induced_drag_scalar=1.0")
        .line("elevator_effectiveness=1.0")
        .line("aileron_effectiveness=1.0")
        .line("rudder_effectiveness=1.0")
        .line("")
        .line("[GeneralEngineData]")
        .line("engine_type = 1 //0=Piston, 1=Jet, 2=None, 3=Helo-Turbine, 4=Rocket, 5=Turboprop")
        .line("fuel_flow_scalar= 1.0")
        .line("min_throttle_limit= -0.25");
    // 2 to 4 Engine.N lines, numbered from 0.
    const unsigned engines = 2 + random() % 3;
    for (unsigned e = 0; e < engines; ++e) {
        out.line("Engine." + std::to_string(e) + " = " + std::to_string(random() % 40) + ".0, " +
                 std::to_string(random() % 60) + ".0, -5.0");
    }
    out.line("")
        .line("[TurbineEngineData]")
        .line("fuel_flow_gain = 0.002")
        .line("inlet_area = 19.6")
        .line("rated_N2_rpm = 29920")
        .line("static_thrust = " + std::to_string(20000 + random() % 80000))
        .line("reverser_available = 1")
        .line("")
        .line("[contact_points]")
        .line("static_pitch = 0.0")
        .line("static_cg_height = 10.5")
        .line("gear_system_type=1");
    // 12 to 31 contact points, numbered from 0.
    const unsigned points = 12 + random() % 20;
    for (unsigned p = 0; p < points; ++p) {
        out.line("point." + std::to_string(p) + " = " + std::to_string(random() % 5) + ", " +
                 std::to_string(random() % 80) + ".00, " + std::to_string(random() % 70) +
                 ".00, -10.50, 1600, 0, 1.50, 55.00, 0.60, 2.50, 0.70, 4.00, 4.00, 0, 200, 250");
    }
    out.line("").line("[lights]").line("//Types: 1=beacon, 2=strobe, 3=navigation, 4=cockpit");
    // 8 to 27 lights, each of a type from 1 to 6.
    const unsigned lights = 8 + random() % 20;
    for (unsigned l = 0; l < lights; ++l) {
        out.line("light." + std::to_string(l) + " = " + std::to_string(1 + random() % 6) +
                 ", -28.00, 0.00, 8.00, fx_navwhih ,");
    }
    out.line("")
        .line("[Views]")
        .line("eyepoint= 50.80, -1.50, 7.00")
        .line("")
        .line("[Reference Speeds]")
        .line("flaps_up_stall_speed = 130.0")
        .line("full_flaps_stall_speed = 100.0")
        .line("cruise_speed = " + std::to_string(400 + random() % 100) + ".0")
        .line("max_indicated_speed = 340")
        .line("")
        .line("[airplane_geometry]")
        .line("wing_area = 1341.0")
        .line("wing_span = 112.6")
        .line("wing_root_chord = 15.5")
        .line("wing_dihedral = 6.0")
        .line("wing_incidence = 2.0")
        .line("htail_area = 336.0")
        .line("vtail_area = 239.0")
        .line("");
    // One or two flap sections, [flaps.0] and possibly [flaps.1].
    const unsigned flaps = 1 + random() % 2;
    for (unsigned f = 0; f < flaps; ++f) {
        out.line("[flaps." + std::to_string(f) + "]")
            .line("type= 1")
            .line("span-outboard= 0.8")
            .line("extending-time= 18")
            .line("flaps-position.0= 0, 0")
            .line("flaps-position.1= 1, 0")
            .line("flaps-position.2= 5, 0")
            .line("flaps-position.3= 15, 0")
            .line("flaps-position.4= 30, 0")
            .line("damaging-speed= 250")
            .line("blowout-speed= 300")
            .line("");
    }
    // Twelve further sections, each with 6 to 17 keys whose names, values and trailing `;` text
    // are random letters and numbers.
    for (const char* section :
         {"[electrical]", "[hydraulic_system]", "[pneumatic_system]", "[fuel]",
          "[keyboard_response]", "[direction_indicators]", "[attitude_indicators]",
          "[turn_indicators]", "[autopilot]", "[brakes]", "[gear_warning_system]", "[Radios]"}) {
        out.line(section);
        const unsigned keys = 6 + random() % 12;
        for (unsigned k = 0; k < keys; ++k) {
            out.line(randomLetters(random, 4 + random() % 12, 'a') + "_" +
                     randomLetters(random, 3, 'a') + " = " + std::to_string(random() % 1000) +
                     ", " + std::to_string(random() % 100) + " ; " +
                     randomLetters(random, 12, 'a'));
        }
        out.line("");
    }
}

// Creates the parent folders, then writes in binary mode so the CRLF or LF ends stay as generated.
// A file that fails to open or to write leaves the stream failed, and either case throws a
// runtime_error naming the path.
void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace

GeneratedInstallation generateAircraftInstallation(const fs::path& where, std::size_t folders,
                                                   std::size_t listLines, unsigned seed) {
    std::mt19937 random(seed);
    GeneratedInstallation out;
    out.prefix = where / "prefix";
    // The simulator path as the installation gives it; the folders below are written under
    // drive_c/FS2002 of the prefix.
    out.FSPath = "C:\\FS2002";
    fs::create_directories(out.prefix / "dosdevices");
    // A relative link. std::filesystem throws if it cannot be created, for example when it already
    // exists, so `where` must not hold an earlier prefix.
    fs::create_directory_symlink("../drive_c", out.prefix / "dosdevices/c:");
    const fs::path aircraft = out.prefix / "drive_c/FS2002/Aircraft";

    // All folders draw from the same 400 airlines, whatever the folder count.
    const std::vector<Airline> airlines = makeAirlines(random, 400);
    std::vector<std::string> titles;
    for (std::size_t f = 0; f < folders; ++f) {
        const Type& type = kTypes[random() % std::size(kTypes)];
        // The folder name is the type's sim, three small letters and the folder index, as in
        // "a320_kqz7" for folder 7; the index keeps names distinct.
        const std::string folder =
            std::string(type.sim) + "_" + randomLetters(random, 3, 'a') + std::to_string(f);
        out.folders.push_back(folder);
        // Half of the files use CRLF and the other half LF.
        ConfigText text(random() % 2 == 0);
        // 1 to 20 livery sections per file.
        const std::size_t sections = 1 + random() % 20;
        // Like the big AI packages: the first livery on top, the others after the flight model.
        const bool liveriesAfterModel = random() % 3 == 0;
        for (std::size_t n = 0; n < sections; ++n) {
            // Worked example: sections = 3 with liveriesAfterModel gives livery 0, then the flight
            // model, then liveries 1 and 2, and the check after the loop skips the model. With
            // sections = 1 the loop never reaches n == 1, so the model follows after the loop.
            // Either way, each file gets the model once.
            if (n == 1 && liveriesAfterModel) {
                flightModel(text, random, type);
            }
            std::string title;
            // One title in fifty repeats an earlier one, possibly from another folder. Only the
            // very first livery cannot repeat, since titles is still empty then.
            if (!titles.empty() && random() % 50 == 0) {
                title = titles[random() % titles.size()]; // the same livery in two folders
            } else {
                const Airline& a = airlines[random() % airlines.size()];
                title = std::string(type.maker) + " " + type.model + " " + a.name + " " +
                        randomLetters(random, 1) + "-" + randomLetters(random, 4);
            }
            // The airline for the section's keys is drawn anew, so it need not be the one named in
            // the title.
            livery(text, random, n, title, type, airlines[random() % airlines.size()]);
            // A repeated title is stored again, so a title found in two folders is twice as likely
            // to be picked for the list.
            titles.push_back(std::move(title));
        }
        if (!(sections > 1 && liveriesAfterModel)) {
            flightModel(text, random, type);
        }
        // One file in four is named Aircraft.cfg and the rest aircraft.cfg, so the reader meets
        // both spellings.
        const char* name = random() % 4 == 0 ? "Aircraft.cfg" : "aircraft.cfg";
        writeFile(aircraft / folder / name, text.text());
        // Totals for the benchmark counters: the number of livery sections and the bytes of
        // generated config text.
        out.liveries += sections;
        out.configBytes += text.text().size();
    }

    std::string list;
    for (std::size_t i = 0; i < listLines; ++i) {
        const std::string title = random() % 10 == 0 ? "Unknown Livery " + randomLetters(random, 6)
                                                     : titles[random() % titles.size()];
        list += "AC#" + std::to_string(1000 + i) + "," + std::to_string(400 + random() % 100) +
                ",\"" + title + "\"\r\n";
    }
    out.aircraftList = where / "Aircraft.TXT";
    writeFile(out.aircraftList, list);
    return out;
}

} // namespace quillby::bench
