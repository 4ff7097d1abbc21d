-- Ingredient lines of a recipe, with no key of their own: Save replaces all lines of the recipe.
-- WeightSeq 0 is the implicit 100-gram portion. Deleting a recipe must delete its lines in the same
-- transaction, so that they never attach to another recipe.
CREATE TABLE RECIPE_CHILD (
    RecipeCode INTEGER NOT NULL,
    BasicFoodCode INTEGER NOT NULL,
    Amount REAL NOT NULL,
    WeightSeq INTEGER NOT NULL DEFAULT 0,
    Instructions TEXT
);
CREATE INDEX RECIPE_CHILD_Recipe ON RECIPE_CHILD (RecipeCode);
