-- Web links per diet. A link is changed and deleted by its (DietCode, URL) pair, so the pair must be
-- unique, or one change would rewrite, and one delete remove, every copy; an empty address opens nothing.
CREATE TABLE LINKS (
    DietCode INTEGER NOT NULL,
    URL TEXT NOT NULL CHECK (trim(URL) <> ''),
    Comments TEXT,
    UNIQUE (DietCode, URL)
);
