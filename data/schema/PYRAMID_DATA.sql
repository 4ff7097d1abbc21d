-- Food-guide servings per 100 g of each food: one row per food, keyed by the food's number (a
-- food's row outlives the food, so there is no reference to ABBREV). Units: grains, meat and beans
-- in ounce-equivalents; vegetables, fruits and dairy in cup-equivalents; DISCFAT in grams, ADD_SUG
-- in teaspoons, A_BEV in drinks. Each total (G_Total, V_Tot, F_Total, D_Total, M_MPF) is the sum of
-- its parts; no value is Null, and a new food's row starts at zeros.
CREATE TABLE PYRAMID_DATA (
    NDB_No INTEGER PRIMARY KEY,
    G_Total REAL NOT NULL DEFAULT 0,
    G_Whl REAL NOT NULL DEFAULT 0,
    G_NWhl REAL NOT NULL DEFAULT 0,
    V_Tot REAL NOT NULL DEFAULT 0,
    V_DRKGR REAL NOT NULL DEFAULT 0,
    V_DPYEL REAL NOT NULL DEFAULT 0,
    V_POTATO REAL NOT NULL DEFAULT 0,
    V_STARCY REAL NOT NULL DEFAULT 0,
    V_TOMATO REAL NOT NULL DEFAULT 0,
    V_OTHER REAL NOT NULL DEFAULT 0,
    F_Total REAL NOT NULL DEFAULT 0,
    F_CITMLB REAL NOT NULL DEFAULT 0,
    F_OTHER REAL NOT NULL DEFAULT 0,
    D_Total REAL NOT NULL DEFAULT 0,
    D_Milk REAL NOT NULL DEFAULT 0,
    D_Yogurt REAL NOT NULL DEFAULT 0,
    D_CHEESE REAL NOT NULL DEFAULT 0,
    M_MPF REAL NOT NULL DEFAULT 0,
    M_Meat REAL NOT NULL DEFAULT 0,
    M_Organ REAL NOT NULL DEFAULT 0,
    M_Frank REAL NOT NULL DEFAULT 0,
    M_POULT REAL NOT NULL DEFAULT 0,
    M_Fish REAL NOT NULL DEFAULT 0,
    M_Egg REAL NOT NULL DEFAULT 0,
    M_Soy REAL NOT NULL DEFAULT 0,
    M_NUTSD REAL NOT NULL DEFAULT 0,
    LEGUMES REAL NOT NULL DEFAULT 0,
    DISCFAT REAL NOT NULL DEFAULT 0,
    ADD_SUG REAL NOT NULL DEFAULT 0,
    A_BEV REAL NOT NULL DEFAULT 0
);
