-- Web links per diet. A link has no key of its own: it is changed and deleted by its (DietCode, URL)
-- pair, every copy at once; the same address may be stored twice, and an empty address is stored as
-- empty text.
CREATE TABLE LINKS (
    DietCode INTEGER NOT NULL,
    URL TEXT NOT NULL DEFAULT '',
    Comments TEXT
);
