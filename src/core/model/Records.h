#pragma once
// Every record and request body exchanged with the admin API.
