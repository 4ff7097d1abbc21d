-- Set meals: named food lists of any diet; DietCode records the diet current when it was last saved.
-- Notes is kept but nothing shows or writes it.
CREATE TABLE SET_MEALS_PARENT (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    MealName TEXT NOT NULL COLLATE NOCASE,
    DietCode INTEGER NOT NULL,
    Notes TEXT
);
