-- The food groups the menu generator draws from: each serves one main group (G, V, Frt, Dy, Mt) with a
-- weight per meal (0: never offered at that meal). The counters only grow: a food group is chosen for
-- a meal about in proportion to its weight there, over all runs.
CREATE TABLE FOR_MEAL_GENERATOR (
    FdGrp_Cd TEXT PRIMARY KEY,
    MainType1 TEXT NOT NULL CHECK (MainType1 IN ('G', 'V', 'Frt', 'Dy', 'Mt')),
    BT REAL NOT NULL DEFAULT 0,
    LH REAL NOT NULL DEFAULT 0,
    SR REAL NOT NULL DEFAULT 0,
    SK REAL NOT NULL DEFAULT 0,
    BTCount INTEGER NOT NULL DEFAULT 0,
    LHCount INTEGER NOT NULL DEFAULT 0,
    SRCount INTEGER NOT NULL DEFAULT 0,
    SKCount INTEGER NOT NULL DEFAULT 0
);
