-- Foods: name, group, 42 nutrient amounts per 100 g and two counters. Foods 1 to 7234 are the
-- shipped ones (rows/ABBREV.tsv); new foods continue at 7235, so the sequence is seeded past them.
-- A Null nutrient means no value is recorded for the food, which is not the same as 0: sums leave
-- it out. Portions is the number of the food's shipped WEIGHT rows (Null for foods the user adds);
-- ChooseNum counts how often the food was picked (Null reads as 0).
-- FdGrp_Cd is kept as text ("0100") because every statement compares it as text.
CREATE TABLE ABBREV (
    NDB_No INTEGER PRIMARY KEY AUTOINCREMENT,
    Shrt_Desc TEXT COLLATE NOCASE,
    FdGrp_Cd TEXT,
    Alcohol REAL,
    Alpha_Carot REAL,
    Beta_Carot REAL,
    Caffeine REAL,
    Calcium REAL,
    Carbohydrt REAL,
    Cholestrl REAL,
    Copper REAL,
    Cryptoxanthin REAL,
    Energ_Kcal REAL,
    FA_Mono REAL,
    FA_Poly REAL,
    FA_Sat REAL,
    Fiber_TD REAL,
    Folate_DFE REAL,
    Folate_Tot REAL,
    Folic_acid REAL,
    Food_Folate REAL,
    Iron REAL,
    LutZea REAL,
    Lycopene REAL,
    Magnesium REAL,
    Niacin REAL,
    Phosphorus REAL,
    Potassium REAL,
    Protein REAL,
    Retinol REAL,
    Riboflavin REAL,
    Selenium REAL,
    Sodium REAL,
    Sugar_Tot REAL,
    Theobromine REAL,
    Thiamin REAL,
    Tocopherol_alpha REAL,
    Total_Fat REAL,
    Vit_A_RAE REAL,
    Vit_B12 REAL,
    Vit_B6 REAL,
    Vit_C REAL,
    Vit_K REAL,
    Water REAL,
    Zinc REAL,
    Portions INTEGER,
    ChooseNum INTEGER
);
-- The foods by name (ties by number), holding what a search by name tests and orders on, so that
-- listing tens of thousands of foods reads only this index (the group is looked up in the table
-- only while some food's group is unknown to FD_GROUP).
CREATE INDEX ABBREV_Shrt_Desc ON ABBREV (Shrt_Desc, NDB_No);
-- The same in the food chooser's order by frequency: counted foods first, highest count first,
-- then by name, so that listing by frequency needs no sort either.
CREATE INDEX ABBREV_Frequency ON ABBREV (ChooseNum IS NULL, ChooseNum DESC, Shrt_Desc, NDB_No);
-- Serves every lookup by group, and a name prefix within a group (the food chooser with a group
-- chosen) as one range of it, already in name order.
CREATE INDEX ABBREV_Group_Name ON ABBREV (FdGrp_Cd, Shrt_Desc);
INSERT INTO sqlite_sequence(name, seq) VALUES('ABBREV', 7234);
