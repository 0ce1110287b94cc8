"""tools/balance: seeded balance sweeps of headless runs, fanned out with GNU parallel."""
