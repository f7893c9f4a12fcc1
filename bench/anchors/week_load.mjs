// Anchor for the planning week load: the same four requests against the same stand-in
// (operators, clients, machines and the week's routes, in flight together), each answer
// parsed and mapped into plain objects. Prints the median of the runs as one JSON line.
//   node week_load.mjs API_URL API_KEY YEAR WEEK [RUNS]
const [base, key, year, week] = process.argv.slice(2, 6);
const runs = Number(process.argv[6] ?? 10);
const headers = { Authorization: `Bearer ${key}` };

const get = async (path) => {
  const res = await fetch(`${base}${path}`, { headers });
  if (!res.ok) throw new Error(`${path}: ${res.status}`);
  return JSON.parse(await res.text());
};
const orNull = (v) => v ?? null;

async function loadWeek() {
  const [operators, clients, machines, routes] = await Promise.all([
    get('/admin/operators'), get('/admin/clients'), get('/admin/machines'),
    get(`/admin/routes/by-week/${year}/${week}`),
  ]);
  return {
    operators: operators.map((o) => ({ employeeId: o.employee_id, name: orNull(o.name) })),
    clients: clients.map((c) => ({
      clientId: c.client_id, name: c.name, address: c.address, zoneId: orNull(c.zone_id),
      visitId: orNull(c.visit_id), latitude: orNull(c.latitude), longitude: orNull(c.longitude),
      locations: (c.locations ?? []).map((l) => ({ locationId: l.location_id, description: orNull(l.description) })),
    })),
    machines: machines.map((m) => ({
      serialNumber: m.serial_number, machineTypeId: orNull(m.machine_type_id),
      clientId: orNull(m.client_id), locationId: orNull(m.location_id),
    })),
    routes: routes.map((r) => ({
      routeId: r.route_id, employeeId: orNull(r.employee_id), year: r.year, weekNumber: r.week_number,
      clientIds: r.client_ids ?? [], machineIds: r.machine_ids ?? [],
    })),
  };
}

const times = [];
let machines = 0;
for (let i = 0; i < runs + 2; ++i) {
  const start = process.hrtime.bigint();
  const data = await loadWeek();
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  machines = data.machines.length;
  if (i >= 2) times.push(ms);
}
times.sort((a, b) => a - b);
console.log(JSON.stringify({ name: 'node_week_load', ms: times[Math.floor(times.length / 2)], machines }));
