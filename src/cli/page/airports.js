// The airports with traffic, busiest first; a search finds any airport as the hall board's does
// (ICAO, IATA, city or name, accents folded), asked of the server, which holds that search.
'use strict';

function fill(airports) {
  const body = document.querySelector('#airports tbody');
  body.replaceChildren();
  for (const airport of airports) {
    const row = document.createElement('tr');
    const link = document.createElement('a');
    link.href = '/board/' + encodeURIComponent(airport.icao);
    link.textContent = airport.icao;
    const first = document.createElement('td');
    first.appendChild(link);
    row.appendChild(first);
    for (const text of [airport.iata, airport.name, airport.city, String(airport.movements)]) {
      const cell = document.createElement('td');
      cell.textContent = text;
      row.appendChild(cell);
    }
    body.appendChild(row);
  }
  document.getElementById('status').textContent =
      airports.length === 0 ? 'No airport found' : '';
}

let asked = 0;
async function show(text) {
  const mine = ++asked;
  const url = text.trim() ? '/api/airports?q=' + encodeURIComponent(text.trim()) : '/api/airports';
  try {
    const answer = await fetch(url, { cache: 'no-store' });
    const airports = await answer.json();
    if (mine === asked) fill(airports);
  } catch (e) {
    document.getElementById('status').textContent = 'The server does not answer';
  }
}

document.getElementById('search').addEventListener('input', (e) => show(e.target.value));
show('');
