"""Food-guide servings per 100 g of a food, derived from its group, description, portions and
nutrients.

There is no public per-food table of these values for our foods, so each is estimated from what
the food data does say. The rules are written so that one household portion of a plain food gives
the food guide's equivalent: a slice of bread, an ounce of ready-to-eat cereal or half a cup of
cooked rice is one ounce of grains; a cup of vegetables or fruit (two cups of raw leafy greens,
half a cup of dried fruit) is one cup; a cup of milk or yogurt, 1 1/2 oz of natural cheese or 2 oz
of processed cheese is one cup of dairy; an ounce of cooked meat, poultry or fish, one egg, a
tablespoon of peanut butter, half an ounce of nuts or a quarter cup of cooked dry beans is one
ounce of meat and beans. data/README.md explains each rule and its constants.

Mixed dishes whose parts the rules cannot tell apart (soups, sandwiches, entrees, most fast and
restaurant foods) get zeros in every column.
"""

import re
from decimal import Decimal
from statistics import median

COLUMNS = [
    "G_Total", "G_Whl", "G_NWhl",
    "V_Tot", "V_DRKGR", "V_DPYEL", "V_POTATO", "V_STARCY", "V_TOMATO", "V_OTHER",
    "F_Total", "F_CITMLB", "F_OTHER",
    "D_Total", "D_Milk", "D_Yogurt", "D_CHEESE",
    "M_MPF", "M_Meat", "M_Organ", "M_Frank", "M_POULT", "M_Fish",
    "M_Egg", "M_Soy", "M_NUTSD", "LEGUMES",
    "DISCFAT", "ADD_SUG", "A_BEV",
]
TOTALS = {
    "G_Total": ["G_Whl", "G_NWhl"],
    "V_Tot": ["V_DRKGR", "V_DPYEL", "V_POTATO", "V_STARCY", "V_TOMATO", "V_OTHER"],
    "F_Total": ["F_CITMLB", "F_OTHER"],
    "D_Total": ["D_Milk", "D_Yogurt", "D_CHEESE"],
    "M_MPF": ["M_Meat", "M_Organ", "M_Frank", "M_POULT", "M_Fish"],
}

OUNCE = 28.35            # grams in an ounce
SUGAR_TEASPOON = 4.2     # grams of sugar in a teaspoon, the unit of ADD_SUG
ALCOHOL_DRINK = 14.0     # grams of alcohol in a drink, the unit of A_BEV

# Grains: grams of "grain dry matter" (what is left of 100 g after water, fat and sugars) in one
# ounce-equivalent. Whole kernels, pasta and ready-to-eat cereals count an ounce of the dry food
# (about 25 g dry matter) as one; flours and what is baked or cooked from them count a slice of
# bread (about 15.5 g) or half a cup of cooked cereal as one.
GRAIN_DM_KERNEL = 25.0
GRAIN_DM_FLOUR = 15.5
# Starch of the coating of breaded meat and fish per ounce-equivalent (about 17 g of flour).
COATING_STARCH = 13.0

# Meat and beans: grams of protein in one ounce-equivalent.
PROTEIN_MEAT = 8.0       # an ounce of cooked lean meat or poultry
PROTEIN_FISH = 6.5       # an ounce of cooked fish or shellfish
PROTEIN_EGG = 6.3        # one large egg
PROTEIN_SOY = 7.0        # soy products and meat analogues
PROTEIN_LEGUMES = 3.9    # a quarter cup of cooked dry beans
NUT_DRY_MATTER = 14.5    # grams of non-water matter in half an ounce of nuts or a tbsp of peanut butter

# Dairy.
MILK_CUP = 244.0         # grams in a cup of milk, when the food has no cup portion
YOGURT_CUP = 245.0
PROTEIN_MILK_CUP = 8.0   # grams of milk protein in a cup of milk, for milk in other forms
PROTEIN_YOGURT_CUP = 12.9
NATURAL_CHEESE = 1.5 * OUNCE
PROCESSED_CHEESE = 2.0 * OUNCE
LACTOSE_PER_PROTEIN = 1.5  # milk sugar per gram of milk protein, not counted as added sugar

# Vegetables without a usable cup portion (and fried ones) are counted by their solids other than
# fat and added sugar, against the solids of one cup of the plain vegetable.
VEG_SOLIDS_CUP = {
    "V_DRKGR": 10.0, "V_DPYEL": 20.0, "V_POTATO": 31.0, "V_STARCY": 32.0, "V_TOMATO": 9.9,
    "V_OTHER": 10.0,
}
LEAFY_SOLIDS_CUP = 5.2   # two cups of raw leafy greens
FRUIT_CUP = 150.0        # grams in a cup of fruit without a cup portion
JUICE_CUP = 248.0
DRIED_FRUIT_CUP = 150.0  # grams in a cup of dried fruit


class Food:
    def __init__(self, number, usda, group, long_desc, nutrients, portions):
        self.number = number
        self.usda = usda
        self.group = group
        self.desc = long_desc.lower()
        self.nutrients = nutrients
        self.portions = portions
        self.context = None

    def value(self, name, default=0.0):
        text = self.nutrients.get(name, "")
        return float(text) if text not in ("", None) else default

    def has(self, name):
        return self.nutrients.get(name, "") not in ("", None)

    def words(self, pattern):
        return re.search(pattern, self.desc) is not None

    def cup_grams(self):
        """Grams in one cup of the food, the median over its cup portions (fluid ounces when it
        has no cup), or None."""
        cups, fluid = [], []
        for amount, measure, grams in self.portions:
            try:
                amount, grams = float(amount), float(grams)
            except ValueError:
                continue
            if amount <= 0 or grams <= 0:
                continue
            m = measure.lower().strip().replace("not packed", "")
            if re.match(r"cups?\b", m):
                if not re.search(r"whipped|melted|yields|packed|mashed|pureed|crushed", m):
                    cups.append(grams / amount)
            elif re.match(r"fl oz\b", m):
                fluid.append(8 * grams / amount)
        if cups:
            return median(cups)
        if fluid:
            return median(fluid)
        return None


class Context:
    """What the rules look up across foods: the sugar of each fruit's raw form."""

    def __init__(self, foods):
        self.raw_fruits = {}
        for food in foods:
            if food.group == "0900" and re.search(r"\braw\b", food.desc) and food.has("Sugar_Tot"):
                self.raw_fruits.setdefault(first_name(food.desc), []).append(food)

    def natural_sugar_ratio(self, food):
        """Sugar per gram of other solids in the raw fruit the food is made of, or None."""
        best, best_common = None, -1
        tokens = [t.strip() for t in food.desc.split(",")]
        for raw in self.raw_fruits.get(first_name(food.desc), []):
            raw_tokens = [t.strip() for t in raw.desc.split(",")]
            common = 0
            for a, b in zip(tokens, raw_tokens):
                if a != b:
                    break
                common += 1
            if common > best_common:
                best, best_common = raw, common
        if best is None:
            return None
        solids = 100.0 - best.value("Water") - best.value("Sugar_Tot")
        if solids <= 0:
            return None
        return best.value("Sugar_Tot") / solids


def first_name(desc):
    return desc.split(",")[0].strip()


# ---------------------------------------------------------------------------------------------
# Mixed dishes

MIXED_GROUPS = {"0600", "2100", "2200", "3600"}
MIXED_WORDS = (
    r"sandwich(?! steaks)|pizza|burrito|enchilada|lasagna|entree|pot pie|casserole|\bsoups?\b"
    r"|(?<!for )\bstew\b|^chili\b|\bchili (with|con)\b|potato salad|corn ?dogs?|souffle"
    r"|ravioli|tortellini|egg rolls?|wonton|potsticker|taquito|parfait|sundae|coleslaw|gravy"
    r"|broth and|clam and tomato|^snacks, trail mix|salad spread|spread, meat|cheese sauce"
    r"|macaroni and cheese|with franks|franks and|riblets|meatballs? with")
# Groups whose own words would trip the mixed-dish test ("sandwich cookies", "salad dressing").
MIXED_WORDS_EXEMPT = {"0200", "0400", "0800", "0900", "1800", "2000"}


def is_mixed(food):
    if food.group in MIXED_GROUPS:
        return True
    return food.group not in MIXED_WORDS_EXEMPT and food.words(MIXED_WORDS)


def mixed_group_food(food, s):
    """The few single foods of the fast-food, restaurant and prepared-dish groups: their rule, or
    False when the food is a mixed dish."""
    if food.words(r"\bwith\b|topped|sandwich|salad|sundae|cone|mcmuffin|croissan|griddle"):
        if not food.words(r"skin and breading|breaded and fried|battered or breaded"):
            return False
    if food.words(r"french fr|fries|hash(ed)? browns?|potato(es)?, mashed"):
        vegetable(food, s)
    elif food.words(r"corn on the cob"):
        vegetable(food, s)
    elif food.words(r"\bshakes?\b"):
        milk_product(food, s)
    elif food.words(r"scrambled eggs|eggs?, scrambled"):
        eggs(food, s)
    elif food.words(r"peanuts"):
        nuts(food, s)
    elif food.words(r"fried chicken|chicken, breaded|popcorn chicken|chicken.*breading"):
        meat(food, s, "M_POULT")
    elif food.words(r"(shrimp|clams|oysters|scallops|fish fillet).*(breaded|battered)"):
        meat(food, s, "M_Fish")
    elif food.words(r"^(mcdonald's, |popeyes, |kentucky fried chicken, |fast foods, )?"
                    r"(biscuit|english muffin|cookies|.*cinnamon rolls?|hush puppies|arepa"
                    r"|bunuelos|pancakes)"):
        grain(food, s, "flour")
    else:
        return False
    return True


# ---------------------------------------------------------------------------------------------
# Helpers shared by the rules

def sugar_of(food, sugary):
    """Total sugars; where SR records none for a food that is mostly sugar (soft drinks, candies,
    syrups), its carbohydrate other than fibre."""
    if food.has("Sugar_Tot"):
        return food.value("Sugar_Tot")
    if sugary and not food.words(NO_SUGAR):
        return max(0.0, food.value("Carbohydrt") - food.value("Fiber_TD"))
    return 0.0


def add(s, column, amount):
    if amount > 0:
        s[column] = s.get(column, 0.0) + amount


def grain_dry_matter(food):
    return max(0.0, 100.0 - food.value("Water", 10.0) - food.value("Total_Fat")
               - food.value("Sugar_Tot"))


WHOLE_WORDS = (r"whole[- ]?grain|whole[- ]wheat|whl wheat|100% whole|\bbrown rice|rice, brown"
               r"|wild rice|\boats?\b|oatmeal|\boat bran|bulgur|buckwheat|quinoa|millet|amaranth"
               r"|\bteff\b|sorghum|triticale|spelt|kamut|barley, hulled|rye flour, dark|^rye$"
               r"|^wheat, (hard|soft|durum|sprouted)|^corn, (yellow|white)$|popcorn|wheat bran"
               r"|wheat germ|shredded wheat|mini-wheats|graham flour|dark rye")
REFINED_WORDS = r"degermed|white rice|rice, white|pearled|semolina|farina|bleached|self-rising"


def whole_fraction(food):
    """The share of a grain food's grains that are whole grains."""
    if food.words(REFINED_WORDS) and not food.words(r"whole"):
        return 0.0
    if food.words(WHOLE_WORDS):
        return 1.0
    if food.words(r"multi-?grain|mixed[- ]grain|seven[- ]grain|7[- ]grain|12[- ]grain"
                  r"|^bread, (rye|pumpernickel|oat)"):
        return 0.5
    # No telling word: judge by fibre, since whole grains carry about 11 g of fibre per 100 g of
    # dry matter and refined ones under 5 g.
    dm = 100.0 - food.value("Water", 10.0) - food.value("Total_Fat") - food.value("Sugar_Tot")
    if dm <= 0 or not food.has("Fiber_TD"):
        return 0.0
    ratio = food.value("Fiber_TD") / dm
    return min(1.0, max(0.0, (ratio - 0.05) / 0.06))


def grain(food, s, kind):
    per = grain_dry_matter(food) / (GRAIN_DM_KERNEL if kind == "kernel" else GRAIN_DM_FLOUR)
    whole = whole_fraction(food)
    add(s, "G_Whl", per * whole)
    add(s, "G_NWhl", per * (1.0 - whole))
    # Fat beyond the grain's own (oats and germ are oily, refined flour is not).
    own = 0.09 if food.words(r"\boats?\b|oatmeal|germ|quinoa|amaranth|teff|millet") else 0.03
    add(s, "DISCFAT", food.value("Total_Fat") - own * grain_dry_matter(food))
    add(s, "ADD_SUG", (food.value("Sugar_Tot") - 1.0) / SUGAR_TEASPOON)


def grains_group(food, s):
    g = food.group
    if food.words(r"^leavening|cornstarch|arrowroot|tapioca"):
        add(s, "ADD_SUG", food.value("Sugar_Tot") / SUGAR_TEASPOON)
        return
    if g == "2000":
        kind = "flour" if food.words(r"flour|meal\b|bran|germ|semolina|farina|masa") else "kernel"
        grain(food, s, kind)
    elif g == "0800":
        hot = (not food.words(r"ready-to-eat|puffed")) or food.words(r"hot (wheat )?cereal")
        grain(food, s, "flour" if hot else "kernel")
    elif g == "1800":
        grain(food, s, "flour")
    else:  # 2500 snacks
        if food.words(r"potato|taro|plantain|yucca|cassava|sweet potato|vegetable chips"):
            vegetable(food, s)
        elif food.words(r"jerky|pork skins"):
            meat(food, s, "M_Meat")
        elif food.words(r"beef sticks|meat-based"):
            meat(food, s, "M_Frank")
        elif food.words(r"banana chips"):
            fruit(food, s)
        elif food.words(r"fruit leather|candy|formulated bar|soy chips"):
            add(s, "ADD_SUG", food.value("Sugar_Tot") / SUGAR_TEASPOON)
            add(s, "DISCFAT", food.value("Total_Fat"))
        elif food.words(r"popcorn|rice cake|corn cakes|crisped rice|cornnuts|rice chips|rice-based"):
            grain(food, s, "kernel")
        else:
            grain(food, s, "flour")


# ---------------------------------------------------------------------------------------------
# Vegetables

VEG_PATTERNS = [
    ("V_DRKGR", r"broccoli|spinach|\bkale\b|collard|greens|\bchard\b|romaine|arugula|cress"
                r"|pak-choi|bok choy|endive|escarole|leaves|leafy|lambs ?quarters|\bjute\b|borage"
                r"|\bdock\b|swamp cabbage|parsley|cilantro|green leaf|red leaf|pokeberry|purslane"
                r"|fireweed|chrysanthemum"),
    ("V_DPYEL", r"carrot|sweet ?potato(?! leaves)|pumpkin(?! (leaves|flowers|seeds))"
                r"|squash, winter(?!, spaghetti)|butternut|hubbard|acorn"),
    ("V_POTATO", r"(?<!sweet )(?<!sweet)potato(?!.*leaves)"),
    ("V_STARCY", r"\bcorn\b|peas, green|green peas|^peas and|lima|cowpeas|blackeyes|pigeonpeas"
                 r"|\btaro\b(?!.*(leaves|shoots))|cassava|yucca|\byams?\b|yautia|water ?chestnut"
                 r"|plantain|breadfruit|arrowhead|succotash|\bpoi\b|broadbeans"),
    ("V_TOMATO", r"tomato|catsup|ketchup|vegetable juice"),
]
LEAFY = (r"lettuce|spinach|\bkale\b|arugula|endive|escarole|chicory|cress|greens|\bchard\b"
         r"|radicchio|cornsalad|leaves|collards|lambs ?quarters|purslane|\bdock\b|romaine")


def veg_subgroups(food):
    found = [col for col, pattern in VEG_PATTERNS if food.words(pattern)]
    if "V_DRKGR" in found and food.words(r"leaves|leafy|greens") and len(found) > 1:
        # "Sweet potato leaves", "pumpkin leaves": the leaves, not the root
        if not food.words(r" and "):
            found = ["V_DRKGR"]
    return found or ["V_OTHER"]


def vegetable(food, s, subgroups=None):
    subgroups = subgroups or veg_subgroups(food)
    water, fat = food.value("Water", 90.0), food.value("Total_Fat")
    sweetened = food.words(r"\bsweetened|candied|glazed|catsup|ketchup|relish, sweet"
                           r"|pickles, cucumber, sweet|with sugar|syrup|pie mix")
    added_sugar = 0.8 * food.value("Sugar_Tot") if sweetened else 0.0
    solids = max(0.0, 100.0 - water - fat - added_sugar)
    fried = fat > 3.0 and food.words(r"fried|french fr|fries|hash|chips|puffs|o'brien|sticks|crisps")
    concentrated = "V_TOMATO" in subgroups and food.words(r"paste|puree|powder|catsup|ketchup")
    dried = water < 30.0 and food.words(r"dried|dehydrated|flakes|powder|flour|dry")
    leafy_raw = food.words(LEAFY) and food.words(r"\braw\b")
    cup = food.cup_grams()
    ref = LEAFY_SOLIDS_CUP if leafy_raw else VEG_SOLIDS_CUP[subgroups[0]]
    if concentrated or fried or cup is None:
        per = solids / ref
    else:
        per = 100.0 / cup
        if leafy_raw:
            per *= 0.5
        if dried:
            # Half a cup of a dried vegetable counts as a cup, but never as more than the fresh
            # vegetable it was made from (a cup of freeze-dried chives weighs a few grams).
            per = min(2.0 * per, solids / ref)
    for col in subgroups:
        add(s, col, per / len(subgroups))
    add(s, "ADD_SUG", added_sugar / SUGAR_TEASPOON)
    # Only fat that cooking or a sauce brought in is discretionary; avocados, olives and dried
    # peppers carry their own.
    if fried or food.words(r"butter|margarine|\boil\b|sauce|cream|cheese|au gratin|scalloped"
                           r"|mashed|home-prepared|fat added|batter|breaded|pancakes|puffs"):
        add(s, "DISCFAT", fat - 0.5)


# ---------------------------------------------------------------------------------------------
# Fruits

CMB = (r"orange|tangerine|mandarin|clementine|grapefruit|lemon|\blimes?\b|limeade|kumquat"
       r"|pummelo|citrus|melon|cantaloupe|casaba|honeydew|berr|currants(?!, zante)")


def juice_fraction(food):
    if food.words(r"less than 3%|flavor(ed)? drink|-flavor|soda"):
        return 0.0
    if food.words(r"powder") and food.words(r"drink|beverage|\w+ade\b|punch"):
        return 0.0
    if food.words(r"100% juice"):
        return 1.0
    if food.words(r"nectar|juice, light"):
        return 0.5
    if food.words(r"juice cocktail"):
        return 0.27
    if food.words(r"juice drink|juice blend drink|greater than 3%|fruit drink|juice, drink"):
        return 0.1
    if food.words(r"\bdrinks?\b|punch|\w+ade\b|beverage|cocktail mix"):
        return 0.0
    return 1.0


def fruit(food, s):
    if food.words(r"avocado|olives"):
        vegetable(food, s, ["V_OTHER"])
        return
    if food.words(r"plantain|breadfruit"):
        vegetable(food, s, ["V_STARCY"])
        return
    fraction = juice_fraction(food)
    water = food.value("Water", 85.0)
    sweetened = (food.words(r"syrup|sweetened|with (added )?sugar|candied|maraschino|sauce"
                            r"|relish|cocktail|nectar|drink|punch|\w+ade\b")
                 and not food.words(r"unsweetened|without added sugar|no sugar added"))
    sugar = sugar_of(food, sweetened or food.group == "1400")
    liquid = food.words(r"juice|nectar|drink|punch|\w+ade\b")
    dried = (food.words(r"\bdried\b|dehydrated|raisins|prunes|candied|\bdates\b|chips|powder")
             and not food.words(r"stewed|juice") and water < 60.0) or water < 40.0
    concentrate = food.words(r"concentrate") and not food.words(r"diluted with|prepared with")
    cup = food.cup_grams()
    if cup is None:
        cup = JUICE_CUP if liquid else (DRIED_FRUIT_CUP if dried else FRUIT_CUP)
    per = 100.0 / cup
    if dried:
        per *= 2.0
    if concentrate:
        per *= 4.0   # frozen concentrates are diluted with three volumes of water
    per *= fraction
    if food.words(CMB) and food.words(r"apple|grape(?!fruit)|pineapple|pear|peach|banana|apricot"):
        add(s, "F_CITMLB", per / 2)
        add(s, "F_OTHER", per / 2)
    elif food.words(CMB):
        add(s, "F_CITMLB", per)
    else:
        add(s, "F_OTHER", per)

    if sweetened:
        ratio = food.context.natural_sugar_ratio(food) if food.context else None
        if fraction < 1.0:
            added = sugar * (1.0 - fraction)
        elif ratio is not None:
            natural = ratio * max(0.0, 100.0 - water - sugar)
            added = sugar - min(sugar, natural)
        else:
            added = 0.5 * sugar
        add(s, "ADD_SUG", added / SUGAR_TEASPOON)
    if food.words(r"fried"):
        add(s, "DISCFAT", food.value("Total_Fat"))


# ---------------------------------------------------------------------------------------------
# Dairy and eggs

SWEET_DAIRY = (r"chocolate|choc\b|flavor|fruit|vanilla|sweetened|sugar|condensed|shake|eggnog"
               r"|dulce|strawberry|coffee|malted|honey|ice cream|frozen|dessert|topping|pudding"
               r"|lemon|berry|cocoa|custard|flan|rennin|bar\b|novelt")


def dairy_sugar_and_fat(food, s, milk_based=True):
    if food.words(SWEET_DAIRY):
        lactose = LACTOSE_PER_PROTEIN * food.value("Protein") if milk_based else 0.0
        add(s, "ADD_SUG", (food.value("Sugar_Tot") - lactose) / SUGAR_TEASPOON)
    add(s, "DISCFAT", food.value("Total_Fat") - 0.05 * food.value("Protein"))


def milk_product(food, s):
    """Milk in other forms than fluid milk (dry, canned, shakes, desserts): by its milk protein."""
    add(s, "D_Milk", food.value("Protein") / PROTEIN_MILK_CUP)
    dairy_sugar_and_fat(food, s)


def eggs(food, s):
    protein, fat = food.value("Protein"), food.value("Total_Fat")
    add(s, "M_Egg", protein / PROTEIN_EGG)
    if not food.words(r"yolk"):
        add(s, "DISCFAT", fat - 0.8 * protein)


def dairy_group(food, s):
    d = food.desc
    if food.words(r"^egg|eggs,|egg substitute") and not food.words(r"eggnog"):
        eggs(food, s)
    elif food.words(r"imitation|substitute|non-?dairy|whey|supplement|muscle milk|nutritional"
                    r"|^cream|cream,|sour cream|sour dressing|^butter|topping|cheese, cream"
                    r"|cream cheese|neufchatel|cheese spread, cream"):
        dairy_sugar_and_fat(food, s, milk_based=not food.words(r"imitation|substitute|non-?dairy"))
    elif food.words(r"yogurt"):
        if food.words(r"frozen"):
            add(s, "D_Yogurt", food.value("Protein") / PROTEIN_YOGURT_CUP)
        else:
            cup = food.cup_grams() or YOGURT_CUP
            add(s, "D_Yogurt", 100.0 / cup)
        dairy_sugar_and_fat(food, s)
    elif food.words(r"cheese|queso"):
        cup = food.cup_grams()
        if food.words(r"cottage"):
            per = 50.0 / cup if cup else 100.0 / 450.0   # two cups count as one
        elif food.words(r"ricotta"):
            per = 200.0 / cup if cup else 100.0 / 124.0   # half a cup counts as one
        elif food.words(r"process|cheese food|cheese spread|cheese product|american"):
            per = 100.0 / PROCESSED_CHEESE
        else:
            per = 100.0 / NATURAL_CHEESE
        add(s, "D_CHEESE", per)
        dairy_sugar_and_fat(food, s)
    elif food.words(r"^milk, (dry|canned)|condensed|evaporated|powder|shake|eggnog|dulce"
                    r"|ice cream|milk dessert|frozen"):
        milk_product(food, s)
    elif food.words(r"^milk"):
        cup = food.cup_grams() or MILK_CUP
        add(s, "D_Milk", 100.0 / cup)
        dairy_sugar_and_fat(food, s, milk_based=not food.words(r"human"))
    else:
        dairy_sugar_and_fat(food, s)


# ---------------------------------------------------------------------------------------------
# Meat, poultry, fish

ORGAN = (r"liver(?!wurst)|kidney|\bheart\b|tongue|brain|sweetbread|tripe|gizzard|giblets"
         r"|chitterling|lungs?\b|spleen|pancreas|thymus")
FRANK = (r"frankfurter|hot ?dog|sausage|bologna|salami|pepperoni|bratwurst|kielbasa|knackwurst"
         r"|liverwurst|braunschweiger|luncheon|lunch meat|chorizo|wiener|smokie")


def meat(food, s, kind):
    protein, fat = food.value("Protein"), food.value("Total_Fat")
    if kind != "M_Fish" and food.words(ORGAN):
        kind = "M_Organ"
    if food.words(FRANK):
        kind = "M_Frank"
    add(s, kind, protein / (PROTEIN_FISH if kind == "M_Fish" else PROTEIN_MEAT))
    if kind == "M_Fish":
        if food.words(r"fried|breaded|batter|in oil|oil pack|with butter"):
            add(s, "DISCFAT", fat - 0.15 * protein)
    else:
        add(s, "DISCFAT", fat - 0.2 * protein)
    if food.words(r"bread|batter|coated|flour|crumbs"):
        starch = food.value("Carbohydrt") - food.value("Sugar_Tot") - food.value("Fiber_TD")
        add(s, "G_NWhl", starch / COATING_STARCH)
    add(s, "ADD_SUG", food.value("Sugar_Tot") / SUGAR_TEASPOON)


# ---------------------------------------------------------------------------------------------
# Nuts, seeds, legumes, soy

def nuts(food, s):
    sugar = food.value("Sugar_Tot")
    if food.words(r"coconut (milk|cream|water)"):
        add(s, "DISCFAT", food.value("Total_Fat"))
        if food.words(r"sweetened"):
            add(s, "ADD_SUG", sugar / SUGAR_TEASPOON)
        return
    added = 0.0
    if food.words(r"honey|sweetened|candied|glazed|chocolate|paste|spread|brittle"):
        added = max(0.0, sugar - 5.0)
    add(s, "M_NUTSD", max(0.0, 100.0 - food.value("Water", 4.0) - added) / NUT_DRY_MATTER)
    add(s, "ADD_SUG", added / SUGAR_TEASPOON)


SOY = (r"\bsoy|tofu|tempeh|natto|miso|okara|meatless|vegetarian|veggie|meat extender|worthington"
       r"|morningstar|loma linda|gardenburger|vege-|chik|soyburger")
SOY_MILK = r"soymilk|soy milk|^silk\b|vitasoy|soy beverage|soy drink"


def legumes_group(food, s):
    protein, fat, sugar = food.value("Protein"), food.value("Total_Fat"), food.value("Sugar_Tot")
    if food.words(r"soy sauce|carob|cellophane"):
        return
    if food.words(r"peanut"):
        nuts(food, s)
    elif food.words(SOY_MILK):
        if food.value("Calcium") >= 100.0:
            add(s, "D_Milk", 100.0 / (food.cup_grams() or MILK_CUP))
        else:
            add(s, "M_Soy", protein / PROTEIN_SOY)
        if not food.words(r"unsweetened|plain"):
            add(s, "ADD_SUG", (sugar - 1.0) / SUGAR_TEASPOON)
        add(s, "DISCFAT", fat - 0.6 * protein)
    elif food.words(SOY) or food.words(r"^soybeans?"):
        add(s, "M_Soy", protein / PROTEIN_SOY)
        add(s, "DISCFAT", fat - 0.6 * protein)
        if food.words(r"yogurt|sweet|sugar|honey|maple|teriyaki|barbecue|bbq"):
            add(s, "ADD_SUG", sugar / SUGAR_TEASPOON)
    elif food.words(r"sprouted"):
        vegetable(food, s, ["V_OTHER"])
    else:
        add(s, "LEGUMES", protein / PROTEIN_LEGUMES)
        add(s, "DISCFAT", fat - 0.35 * protein)
        water = food.value("Water", 10.0)
        add(s, "ADD_SUG", (sugar - 0.15 * max(0.0, 100.0 - water - sugar)) / SUGAR_TEASPOON)


# ---------------------------------------------------------------------------------------------
# Beverages and sweets

MILK_BEVERAGE = (r"prepared with (whole |2% |nonfat |skim |lowfat )?milk|shake, fast food"
                 r"|milk beverage|dairy drink|whey and milk")
SUGAR_FOODS = (r"^sugars?|syrups?\b|honey|molasses|jams|jellies|marmalade|preserves|candies"
               r"|chewing gum|frosting|icing|toppings?|gelatin|sweeteners?|fruit butters"
               r"|pie fillings|desserts?|puddings?|flan|rennin|custards?|sherbet|novelties")
NO_SUGAR = (r"sugar[- ]free|no sugar added|low calorie|sweetened with|unsweetened|dietetic"
            r"|without sugar|non-nutritive|aspartame|saccharin|zero|\bdiet\b|\btea\b|coffee")


def beverages_group(food, s):
    sugar = sugar_of(food, True)
    if food.words(MILK_BEVERAGE):
        milk_product(food, s)
        return
    if food.words(r"juice|nectar|lemonade|limeade|fruit punch|orange drink|grape drink"):
        fruit(food, s)
    elif (food.value("Alcohol") > 0.5 or food.words(r"alcoholic")) and not food.words(r"liqueur|cocktail|sour|mix"):
        pass   # the sugars of wine and beer come from the fruit and grain they are made of
    else:
        add(s, "ADD_SUG", sugar / SUGAR_TEASPOON)
    add(s, "DISCFAT", food.value("Total_Fat"))


def sweets_group(food, s):
    sugar = sugar_of(food, food.words(SUGAR_FOODS))
    milk = food.words(r"ice creams?|milk dessert|prepared with .*milk|custard|flan"
                      r"|puddings?, .*ready-to-eat|frozen yogurt|sherbet")
    if milk:
        if food.words(r"frozen yogurt"):
            add(s, "D_Yogurt", food.value("Protein") / PROTEIN_YOGURT_CUP)
        else:
            add(s, "D_Milk", food.value("Protein") / PROTEIN_MILK_CUP)
        sugar -= LACTOSE_PER_PROTEIN * food.value("Protein")
    add(s, "ADD_SUG", sugar / SUGAR_TEASPOON)
    add(s, "DISCFAT", food.value("Total_Fat"))


# ---------------------------------------------------------------------------------------------
# The food's row

def servings(food, context):
    """The 30 servings of 100 g of the food, as floats (totals included)."""
    food.context = context
    s = {}
    g = food.group
    if g in MIXED_GROUPS:
        if not mixed_group_food(food, s):
            s = {}
    elif is_mixed(food):
        s = {}
    elif g == "0100":
        dairy_group(food, s)
    elif g == "0200":
        pass
    elif g == "0400":
        add(s, "DISCFAT", food.value("Total_Fat"))
        add(s, "ADD_SUG", food.value("Sugar_Tot") / SUGAR_TEASPOON)
    elif g == "0500":
        meat(food, s, "M_POULT")
    elif g in ("1000", "1300", "1700"):
        meat(food, s, "M_Meat")
    elif g == "0700":
        meat(food, s, "M_Frank")
    elif g == "1500":
        meat(food, s, "M_Fish")
    elif g in ("0800", "1800", "2000", "2500"):
        grains_group(food, s)
    elif g == "0900":
        fruit(food, s)
    elif g == "1100":
        vegetable(food, s)
    elif g == "1200":
        nuts(food, s)
    elif g == "1400":
        beverages_group(food, s)
    elif g == "1600":
        legumes_group(food, s)
    elif g == "1900":
        sweets_group(food, s)
    if s or not (g in MIXED_GROUPS or is_mixed(food)):
        add(s, "A_BEV", food.value("Alcohol") / ALCOHOL_DRINK)
    return s


def fmt(value):
    """Fixed text of a serving: at most four decimals, no trailing zeros."""
    text = "%.4f" % value
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("", "-0") else text


def row_text(s):
    """The 30 column texts in order; each total is the exact decimal sum of its written parts."""
    texts = {}
    for col in COLUMNS:
        if col not in TOTALS:
            value = s.get(col, 0.0)
            if not (value >= 0.0) or value == float("inf"):
                raise ValueError("bad serving %s=%r" % (col, value))
            texts[col] = fmt(value)
    for total, parts in TOTALS.items():
        texts[total] = fmt(float(sum(Decimal(texts[p]) for p in parts)))
    return [texts[col] for col in COLUMNS]
