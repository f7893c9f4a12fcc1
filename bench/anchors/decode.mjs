// Anchor for the record readers: the same clients and machines payload parsed with JSON.parse
// and mapped into plain objects with the fields the records keep, as a browser or Electron
// client would do it. Prints the median of the runs as one JSON line.
//   node decode.mjs DIR [RUNS]   (DIR holds clients.json and machines.json)
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

const dir = process.argv[2];
const runs = Number(process.argv[3] ?? 30);
const clientsText = readFileSync(join(dir, 'clients.json'), 'utf8');
const machinesText = readFileSync(join(dir, 'machines.json'), 'utf8');

const location = (l) => ({
  locationId: l.location_id, clientId: l.client_id, description: l.description ?? null,
});
const client = (c) => ({
  clientId: c.client_id, name: c.name, address: c.address,
  zoneId: c.zone_id ?? null, visitId: c.visit_id ?? null,
  phone: c.phone ?? null, email: c.email ?? null,
  latitude: c.latitude ?? null, longitude: c.longitude ?? null,
  locations: (c.locations ?? []).map(location),
  machineCount: c.machine_count ?? 0,
  criticalMachineCount: c.critical_machine_count ?? 0,
  frictionMachineCount: c.friction_machine_count ?? 0,
  deletedAt: c.deleted_at ?? null,
});
const machine = (m) => ({
  serialNumber: m.serial_number, machineTypeId: m.machine_type_id ?? null,
  clientId: m.client_id ?? null, locationId: m.location_id ?? null,
  pendingSerial: m.pending_serial ?? null, pendingSince: m.pending_since ?? null,
  deletedAt: m.deleted_at ?? null,
});

let keep = 0;
const times = [];
for (let i = 0; i < runs + 3; ++i) {
  const start = process.hrtime.bigint();
  const clients = JSON.parse(clientsText).map(client);
  const machines = JSON.parse(machinesText).map(machine);
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  keep += clients.length + machines.length;
  if (i >= 3) times.push(ms);  // the first runs warm the JIT up
}
times.sort((a, b) => a - b);
console.log(JSON.stringify({ name: 'node_decode', ms: times[Math.floor(times.length / 2)], records: keep / (runs + 3) }));
