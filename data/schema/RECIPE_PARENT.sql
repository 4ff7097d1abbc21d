-- Recipes. A recipe needs a name and a food group (it can become a food of that group); the row may
-- be stored before the first Save, when its first ingredient is added, and must then already have both.
CREATE TABLE RECIPE_PARENT (
    RecipeCode INTEGER PRIMARY KEY AUTOINCREMENT,
    RecipeName TEXT NOT NULL COLLATE NOCASE CHECK (RecipeName <> ''),
    FoodGroup TEXT NOT NULL CHECK (FoodGroup <> ''),
    GeneralInstructions TEXT
);
