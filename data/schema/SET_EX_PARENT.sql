-- Set workouts: named exercise lists of any diet; DietCode records the diet current when it was
-- created or last saved. Notes is kept but nothing shows or writes it.
CREATE TABLE SET_EX_PARENT (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ExName TEXT NOT NULL COLLATE NOCASE,
    DietCode INTEGER NOT NULL,
    Notes TEXT
);
