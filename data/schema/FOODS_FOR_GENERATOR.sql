-- The foods the menu generator may propose. A food's base portion is 2 x TA grams; BT, LH, SR and SK
-- say at which meals it may be served (1 yes, 0 no); Chosen counts the generator's picks and only
-- grows; Energ_Kcal is the food's energy per 100 g.
CREATE TABLE FOODS_FOR_GENERATOR (
    NDB_No INTEGER PRIMARY KEY,
    FdGrp_Cd TEXT NOT NULL,
    TA REAL NOT NULL DEFAULT 0,
    BT INTEGER NOT NULL DEFAULT 0,
    LH INTEGER NOT NULL DEFAULT 0,
    SR INTEGER NOT NULL DEFAULT 0,
    SK INTEGER NOT NULL DEFAULT 0,
    Chosen INTEGER NOT NULL DEFAULT 0,
    Energ_Kcal REAL NOT NULL DEFAULT 0
);
CREATE INDEX FOODS_FOR_GENERATOR_Group ON FOODS_FOR_GENERATOR (FdGrp_Cd);
