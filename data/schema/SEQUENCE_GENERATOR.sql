-- Ten digit rows: a cross join of four copies gives every whole number from 0 to 9999 exactly once,
-- which the date-range fill turns into consecutive days. The checks keep each row a single digit
-- in all four places, and the unique digit keeps a row from being repeated.
CREATE TABLE SEQUENCE_GENERATOR (
    Units INTEGER NOT NULL UNIQUE CHECK (Units BETWEEN 0 AND 9),
    Tens INTEGER NOT NULL CHECK (Tens = Units * 10),
    Hundreds INTEGER NOT NULL CHECK (Hundreds = Units * 100),
    Thousands INTEGER NOT NULL CHECK (Thousands = Units * 1000)
);
