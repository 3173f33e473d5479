// The live board of one airport: both sides of the hall board, fitted to the screen, paged, and
// fetched again on every minute and soon after the traffic changes on disk.
'use strict';

// The hall board's columns: titles, the fewest and most tiles, and whether a narrow board may
// leave the column out. The server cuts each text to `most` tiles by the hall's rule.
const COLUMNS = [
  { key: 'time', departure: 'Time', arrival: 'Time', least: 5, most: 8, optional: false },
  { key: 'flight', departure: 'Flight', arrival: 'Flight', least: 6, most: 8, optional: false },
  { key: 'airline', departure: 'Airline', arrival: 'Airline', least: 7, most: 12, optional: false },
  { key: 'place', departure: 'To', arrival: 'From', least: 6, most: 14, optional: false },
  { key: 'aircraft', departure: 'Aircraft', arrival: 'Aircraft', least: 7, most: 8, optional: true },
  { key: 'registration', departure: 'Reg.', arrival: 'Reg.', least: 6, most: 8, optional: true },
  { key: 'status', departure: 'Status', arrival: 'Status', least: 6, most: 9, optional: false },
];
const PAGE_SECONDS = 8; // as the hall board turns its pages
const VERSION_POLL_SECONDS = 3;
const MOST_PAGES = 3; // as the hall board's View > Number of Pages
const STATES = ['departed', 'boarding', 'scheduled', 'landed', 'expected', 'cancelled', 'training'];
const FEWEST_ROWS = 4; // a quiet board keeps room for a few more
const MOST_ROWS_WANTED = 12; // more rows than this go to further pages before the type shrinks

const params = new URLSearchParams(location.search);
const settings = {
  look: ['flap', 'plain', 'paper'].includes(params.get('look')) ? params.get('look') : 'flap',
  zone: params.get('zone') === 'gmt' ? 'gmt' : 'airport',
  show: ['departures', 'arrivals'].includes(params.get('show')) ? params.get('show') : 'both',
  kiosk: params.get('kiosk') === '1',
};
const icao = decodeURIComponent(location.pathname.replace(/^\/board\//, ''));
let view = null;
let generation = null;
let page = 0;
let offsetMinutes = 0;

function $(id) { return document.getElementById(id); }

function applySettings() {
  document.body.className = 'look-' + settings.look + (settings.kiosk ? ' kiosk' : '') +
      (settings.show !== 'both' ? ' only-' + settings.show : '');
  $('look').value = settings.look;
  $('times').value = settings.zone;
  $('show').value = settings.show;
  const query = new URLSearchParams();
  if (settings.look !== 'flap') query.set('look', settings.look);
  if (settings.zone !== 'airport') query.set('zone', settings.zone);
  if (settings.show !== 'both') query.set('show', settings.show);
  if (settings.kiosk) query.set('kiosk', '1');
  const search = query.toString();
  history.replaceState(null, '', location.pathname + (search ? '?' + search : ''));
}

// The widths of a side's columns, in tiles: each as wide as its longest text, within its limits.
function widths(lines, columns, arrivals) {
  return columns.map((column) => {
    const title = arrivals ? column.arrival : column.departure;
    let widest = Math.max(column.least, title.length);
    for (const line of lines) widest = Math.max(widest, [...line[column.key]].length);
    return Math.min(widest, Math.max(column.most, title.length));
  });
}

function tilesOf(sideColumns, sideWidths) {
  return sideWidths.reduce((sum, w) => sum + w, 0) + sideColumns.length + 1;
}

// The size of a tile for the columns across `across` pixels and `rows` rows (with the titles)
// down `down`; the optional columns left out when that makes the tiles larger and they would
// otherwise be too small to read from afar.
function fit(across, down, rows) {
  const plan = {};
  for (const arrivals of [false, true]) {
    const lines = view ? view[arrivals ? 'arrivals' : 'departures'] : [];
    let columns = COLUMNS;
    let cell = Math.min(down / rows, across / tilesOf(columns, widths(lines, columns, arrivals)));
    if (cell < 22) {
      const fewer = COLUMNS.filter((c) => !c.optional);
      const fewerCell = Math.min(down / rows, across / tilesOf(fewer, widths(lines, fewer, arrivals)));
      if (fewerCell > cell) { columns = fewer; cell = fewerCell; }
    }
    plan[arrivals] = { columns, cell };
  }
  // One size for both sides, so that they read alike.
  return { plan, cell: Math.min(plan[false].cell, plan[true].cell) };
}

// The layout, as the hall board's: the sides next to each other or one above the other, whichever
// gives the larger type, so side by side on a landscape screen and stacked on a portrait one or
// for a quiet airport whose few rows then grow.
function layout() {
  const both = settings.show === 'both';
  const down = innerHeight - (settings.kiosk ? 0 : $('controls').offsetHeight);
  const count = (side) => (view ? view[side].length : 0);
  const shown = both ? Math.max(count('departures'), count('arrivals')) : count(settings.show);
  const rows = Math.min(Math.max(shown, FEWEST_ROWS), MOST_ROWS_WANTED);
  // In tiles: the heading strip, then each side's title, column titles and rows.
  const side = 5.3 + rows * 2.3;
  const stacked = fit(innerWidth, down, 5 + (both ? 2 : 1) * side);
  const beside = both ? fit(innerWidth / 2, down, 5 + side) : null;
  const wide = beside !== null && beside.cell >= stacked.cell;
  const chosen = wide ? beside : stacked;
  document.body.classList.toggle('wide', wide);
  const cell = Math.max(6, Math.floor(chosen.cell * 10) / 10);
  document.documentElement.style.setProperty('--cell', cell + 'px');
  return { cell, plan: chosen.plan, wide };
}

function flip(tile) {
  tile.classList.remove('flip');
  void tile.offsetWidth; // starts the animation again
  tile.classList.add('flip');
}

function fillCell(element, text, tiles, flap) {
  if (!flap) {
    element.textContent = text;
    element.style.width = 'calc(var(--cell) * ' + tiles + ')';
    return;
  }
  const letters = [...text.toUpperCase()];
  element.style.width = '';
  // Tiles seen before flip to their new letter; new ones show it at once.
  const seen = element.children.length;
  while (element.children.length < tiles) {
    const tile = document.createElement('span');
    tile.className = 't';
    element.appendChild(tile);
  }
  while (element.children.length > tiles) element.lastChild.remove();
  for (let i = 0; i < tiles; ++i) {
    const tile = element.children[i];
    const letter = letters[i] || '';
    if (tile.textContent !== letter) {
      tile.textContent = letter;
      if (i < seen) flip(tile);
    }
  }
}

// What each side shows: its lines and the columns they are laid in.
const sides = { false: null, true: null };

function renderSide(arrivals, sizes) {
  const side = $(arrivals ? 'arrivals' : 'departures');
  const lines = view ? view[arrivals ? 'arrivals' : 'departures'] : [];
  const columns = sizes.plan[arrivals].columns;
  sides[arrivals] = { lines, columns, widths: widths(lines, columns, arrivals) };

  const titles = side.querySelector('.columns');
  titles.replaceChildren();
  columns.forEach((column, c) => {
    const title = document.createElement('span');
    title.className = 'cell';
    title.textContent = arrivals ? column.arrival : column.departure;
    title.style.width = 'calc(var(--cell) * ' + sides[arrivals].widths[c] + ')';
    titles.appendChild(title);
  });

  // Every line has its row, named by its time, date and airport; only the page shown has tiles.
  const rows = side.querySelector('.rows');
  rows.querySelectorAll('.empty').forEach((e) => e.remove());
  while (rows.children.length > lines.length) rows.lastChild.remove();
  lines.forEach((line, i) => {
    let row = rows.children[i];
    if (!row) {
      row = document.createElement('div');
      row.className = 'row hidden';
      rows.appendChild(row);
    }
    row.classList.remove(...STATES);
    row.classList.add(line.state);
    row.dataset.time = line.time.slice(0, 5);
    row.dataset.date = line.date;
    row.dataset.airport = line.airport;
  });
  if (view && lines.length === 0) {
    const empty = document.createElement('div');
    empty.className = 'empty';
    empty.textContent = arrivals ? 'No arrivals' : 'No departures';
    rows.appendChild(empty);
  }
  showPage(arrivals);
}

// Fills a row's cells with its line; a row that was not on show flips every tile, as a board
// turning its page.
function fillRow(row, line, state, turned) {
  const flap = settings.look === 'flap';
  while (row.children.length > state.columns.length) row.lastChild.remove();
  state.columns.forEach((column, c) => {
    let cell = row.children[c];
    if (!cell || cell.dataset.key !== column.key) {
      cell = document.createElement('span');
      cell.dataset.key = column.key;
      if (row.children[c]) row.replaceChild(cell, row.children[c]); else row.appendChild(cell);
    }
    cell.className = 'cell ' + column.key;
    fillCell(cell, line[column.key], state.widths[c], flap);
  });
  if (turned && flap) row.querySelectorAll('.t').forEach(flip);
}

// Shows the rows of the current page, at most MOST_PAGES of them (the flights after those wait
// for their turn), and the page number in the corner when there are several.
function showPage(arrivals) {
  const state = sides[arrivals];
  if (!state) return;
  const side = $(arrivals ? 'arrivals' : 'departures');
  const rowsElement = side.querySelector('.rows');
  const rowHeight = parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--cell')) * 2.3;
  const room = side.clientHeight - rowsElement.offsetTop + side.offsetTop;
  const perPage = Math.max(1, Math.floor(room / rowHeight));
  const pages = Math.min(MOST_PAGES, Math.max(1, Math.ceil(state.lines.length / perPage)));
  const shown = page % pages;
  Array.from(rowsElement.querySelectorAll('.row')).forEach((row, i) => {
    const visible = Math.floor(i / perPage) === shown;
    if (visible) {
      fillRow(row, state.lines[i], state, row.classList.contains('hidden') && page > 0);
    } else {
      row.replaceChildren();
    }
    row.classList.toggle('hidden', !visible);
  });
  side.querySelector('.page').textContent = pages > 1 ? (shown + 1) + '/' + pages : '';
}

function render() {
  const sizes = layout();
  if (view) {
    $('airport').textContent = view.heading.airport;
    $('zone').textContent = view.heading.zone;
    document.title = view.heading.airport + ' - Quillby';
  }
  renderSide(false, sizes);
  renderSide(true, sizes);
  tick();
}

function two(n) { return String(n).padStart(2, '0'); }

// The clock of the airport's zone (or GMT): the computer's GMT and the zone's offset.
function tick() {
  if (!view) return;
  const at = new Date(Date.now() + offsetMinutes * 60000);
  $('clock').textContent = two(at.getUTCHours()) + ':' + two(at.getUTCMinutes()) +
      (view.gmt ? 'Z' : '');
}

async function load() {
  try {
    const answer = await fetch('/api/view/' + encodeURIComponent(icao) + '?zone=' + settings.zone,
                               { cache: 'no-store' });
    if (!answer.ok) {
      $('status').textContent = (await answer.text()).trim();
      return;
    }
    view = await answer.json();
    generation = view.generation;
    offsetMinutes = view.offsetMinutes;
    $('status').textContent = '';
    render();
  } catch (e) {
    $('status').textContent = 'The server does not answer; showing the last board';
  }
}

// Fetches the board again just after each minute begins.
function everyMinute() {
  const wait = 60000 - (Date.now() % 60000) + 500;
  setTimeout(() => { load(); everyMinute(); }, wait);
}

async function watchVersion() {
  try {
    const answer = await fetch('/api/version', { cache: 'no-store' });
    if (answer.ok) {
      const version = await answer.json();
      if (generation !== null && version.generation !== generation) load();
    }
  } catch (e) {
    // The next minute's fetch tells the user.
  }
}

function start() {
  applySettings();
  $('look').addEventListener('change', (e) => { settings.look = e.target.value; applySettings(); render(); });
  $('times').addEventListener('change', (e) => { settings.zone = e.target.value; applySettings(); load(); });
  $('show').addEventListener('change', (e) => { settings.show = e.target.value; applySettings(); render(); });
  $('fullscreen').addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen();
  });
  addEventListener('resize', render);
  load();
  everyMinute();
  setInterval(tick, 1000);
  setInterval(watchVersion, VERSION_POLL_SECONDS * 1000);
  setInterval(() => {
    ++page;
    showPage(false);
    showPage(true);
  }, PAGE_SECONDS * 1000);
}

start();
