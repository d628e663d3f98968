// Rolling a weapon pickup's traits and spawn arguments from the weapon tables: placeholders
// from the "ModCount" arguments, the two families, the type of each placeholder, classes a trait
// is disabled for, the weighted draw, duplicates, blocked and required tags, and slot counts.
#include "Dom/JsonObject.h"
#include "Game/Components/WeaponCollectible.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "PickupWorldTest.h"
#include "UObject/UObjectGlobals.h"
#include "WeaponPickupTestTypes.h"

#include <gtest/gtest.h>

namespace
{
	using FTraits = TArray<FWeaponCollectibleMetaModifier>;

	// Arguments as the weapon-variation data writes them: one per field of a JSON object.
	TArray<FSpawnArg> ArgsFromJson(const TCHAR* Json)
	{
		// The parsed object is used unchecked, so the text must be a valid JSON object. A nested
		// object becomes an argument with children.
		TArray<FSpawnArg> Args;
		const TSharedPtr<FJsonObject> Object = ParsePickupTestJson(Json);
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : Object->Values)
		{
			Args.Add(FSpawnArg(Field.Key, Field.Value));
		}
		return Args;
	}

	// One row of the trait table. Fields a test leaves out keep their defaults, so {TEXT("P1")} is
	// a positive entry of weight 1 without tags.
	struct FEntry
	{
		const TCHAR* Name;
		EMetaModifierType Type = EMetaModifierType::WeaponMod_Pos_Req;
		float Weight = 1.f;
		// Null: an argument named after the entry, so no two entries look alike.
		const TCHAR* ArgsJson = nullptr;
		TSet<FName> Tags;
		// Traits carrying one of these tags cannot come after this one in the list.
		TSet<FName> Blocked;
		// Entries carrying one of these tags are brought along with this one, if they belong to
		// the family being rolled.
		TSet<FName> Required;
		// Weapon class names without the C++ prefix letter, compared without regard to case.
		TArray<FString> Disabled;
	};

	FTraits Traits(std::initializer_list<const TCHAR*> Names)
	{
		FTraits Result;
		for (const TCHAR* Name : Names)
		{
			// Only the name is given; the roll has to fill in the arguments from the table.
			Result.Add({FName(Name), {}});
		}
		return Result;
	}

	TArray<FString> Names(const FTraits& InTraits)
	{
		TArray<FString> Result;
		for (const FWeaponCollectibleMetaModifier& Trait : InTraits)
		{
			Result.Add(Trait.CodeName.ToString());
		}
		return Result;
	}

	// Keeps the order of the list, which matters where a trait blocks a later one or a removal
	// moves the last one.
	FString Joined(const FTraits& InTraits) { return FString::Join(Names(InTraits), TEXT(" ")); }

	// The weapon tables are process-wide: each test fills its own and gives the old ones back.
	class FWeaponTraitRollTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			// No world is made for these tests, so the native classes they name are registered
			// here.
			ProcessNewlyLoadedUObjects();
			SavedInfos = APlayerWeapon::MetaModSpawnInfos;
			SavedTemplates = APlayerWeapon::TemplateSpawnArgs;
			APlayerWeapon::MetaModSpawnInfos.Reset();
			APlayerWeapon::TemplateSpawnArgs.Reset();
			// A fixed seed makes the draws the same from run to run.
			FMath::RandInit(1234);
		}

		virtual void TearDown() override
		{
			APlayerWeapon::MetaModSpawnInfos = SavedInfos;
			APlayerWeapon::TemplateSpawnArgs = SavedTemplates;
		}

		static void SetEntries(const TArray<FEntry>& Entries)
		{
			APlayerWeapon::MetaModSpawnInfos.Reset();
			for (const FEntry& Entry : Entries)
			{
				FWeaponMetaModifierSpawnInfo Info;
				Info.Type = Entry.Type;
				Info.SpawnWeight = Entry.Weight;
				// For P1 without JSON this gives { "P1Value": 2 }. Entries with the same argument
				// names shut each other out, so the names must differ by default.
				Info.SpawnArgs = ArgsFromJson(Entry.ArgsJson != nullptr ? Entry.ArgsJson : *FString::Printf(TEXT("{ \"%sValue\": 2 }"), Entry.Name));
				Info.ModTags = Entry.Tags;
				Info.ModBlockedTags = Entry.Blocked;
				Info.ModRequiredTags = Entry.Required;
				Info.DisabledClasses = Entry.Disabled;
				APlayerWeapon::MetaModSpawnInfos.Add(FName(Entry.Name), Info);
			}
		}

		// The rifle's arguments up to progress 1.
		static void SetRifleTemplate(const TCHAR* Json)
		{
			APlayerWeapon::FProgressTemplateSpawnArgs Stage;
			Stage.Progress = 1.f;
			Stage.SpawnArgsByClass.Add(APickupTestRifleGun::StaticClass()->GetFName(), ArgsFromJson(Json));
			APlayerWeapon::TemplateSpawnArgs = {Stage};
		}

		static FTraits Roll(FTraits In, bool bShop = false, TArray<FSpawnArg>* OutArgs = nullptr, int32 Slots = -1)
		{
			TArray<FSpawnArg> Args;
			// The list is a copy that the call rewrites in place, which is why it can be returned
			// as the result. Progress 0 lies within the stage that SetRifleTemplate makes, and a
			// slot count of -1 leaves the template's own.
			AWeaponCollectible::GetSpawnArgs(OutArgs != nullptr ? *OutArgs : Args, In, APickupTestRifleGun::StaticClass(), Slots, 0.f, bShop);
			return In;
		}

		// The code names a single placeholder draws over many rolls.
		static TSet<FString> DrawnBy(FName Placeholder, bool bShop)
		{
			TSet<FString> Drawn;
			// With four equally likely candidates, the chance that 80 rolls miss a given one is
			// 0.75 to the power 80, about 1 in 10 billion, so the set can be compared exactly.
			for (int32 Pass = 0; Pass < 80; ++Pass)
			{
				for (const FString& Name : Names(Roll({{Placeholder, {}}}, bShop)))
				{
					Drawn.Add(Name);
				}
			}
			return Drawn;
		}

		TMap<FName, FWeaponMetaModifierSpawnInfo> SavedInfos;
		TArray<APlayerWeapon::FProgressTemplateSpawnArgs> SavedTemplates;
	};

	FString Sorted(const TSet<FString>& Set)
	{
		TArray<FString> Array = Set.Array();
		Array.Sort();
		return FString::Join(Array, TEXT(" "));
	}
}

TEST_F(FWeaponTraitRollTest, AnEmptyTraitListTakesPlaceholdersFromTheCountsRoundedHalfAwayFromZero)
{
	// Six entries without tags: three positive, two negative and one of a free type, which only
	// the general count can draw.
	SetEntries({{TEXT("P1")}, {TEXT("P2")}, {TEXT("P3")}, {TEXT("N1"), EMetaModifierType::WeaponMod_Neg_Req}, {TEXT("N2"), EMetaModifierType::WeaponMod_Neg_Req},
		{TEXT("F1"), EMetaModifierType::WeaponMod_Pos_Free}});
	struct FCase
	{
		const TCHAR* Template;
		FTraits In;
		int32 Count;
	};
	// 2.5 rounds to 3, and -1.5 rounds to -2 but takes nothing away, so three come; 2.4 gives two;
	// 0, 1 and 2 add up to three. A list that already holds P1 ignores the counts. The huge count
	// ends at six, because no entry is held twice.
	const FCase Cases[] = {
		{TEXT(R"({ "ModCount": 2.5, "ModCountPositive": -1.5 })"), {}, 3},
		{TEXT(R"({ "ModCount": 2.4 })"), {}, 2},
		{TEXT(R"({ "ModCount": 0, "ModCountPositive": 1, "ModCountNegative": 2 })"), {}, 3},
		{TEXT(R"({ "ModCount": 3 })"), Traits({TEXT("P1")}), 1},
		{TEXT(R"({ "ModCount": 1.0e12 })"), {}, 6},
	};
	for (const FCase& Case : Cases)
	{
		SetRifleTemplate(Case.Template);
		const FTraits Out = Roll(Case.In);
		EXPECT_EQ(Out.Num(), Case.Count) << Case.Template << ": " << *Joined(Out);
	}
	// The positive and negative counts draw only their own kind.
	SetRifleTemplate(TEXT(R"({ "ModCountPositive": 1, "ModCountNegative": 2 })"));
	for (const FString& Name : Names(Roll({})))
	{
		// F1 is the only name that fails this, so the check shows that the positive count does not
		// draw the free type.
		EXPECT_TRUE(Name.StartsWith(TEXT("P")) || Name.StartsWith(TEXT("N"))) << *Name;
	}
}

TEST_F(FWeaponTraitRollTest, ASlotCountOfZeroOrMoreIsWrittenIntoTheFirstSlotGroup)
{
	struct FCase
	{
		const TCHAR* Template;
		int32 Slots;
		// -1 means that no "Slots" argument is found under the group.
		double Expected;
	};
	// A count of -1 leaves the template's 2, while 0 is a real count and replaces it. The value is
	// only written over an existing "Slots" child: a group without one, or a template without the
	// group, stays as it is.
	const FCase Cases[] = {
		{TEXT(R"({ "UpgradeSlots[0]": { "Slots": 2 } })"), -1, 2.0},
		{TEXT(R"({ "UpgradeSlots[0]": { "Slots": 2 } })"), 0, 0.0},
		{TEXT(R"({ "UpgradeSlots[0]": { "Slots": 2 } })"), 3, 3.0},
		{TEXT(R"({ "UpgradeSlots[0]": { "Other": 2 } })"), 3, -1.0},
		{TEXT(R"({ "Damage": 5 })"), 3, -1.0},
	};
	for (const FCase& Case : Cases)
	{
		SetRifleTemplate(Case.Template);
		TArray<FSpawnArg> Args;
		Roll({}, false, &Args, Case.Slots);
		const FSpawnArg* Group = FindSpawnArg(Args, FName(TEXT("UpgradeSlots[0]")));
		const FSpawnArg* Slots = Group != nullptr ? FindSpawnArg(Group->Children, FName(TEXT("Slots"))) : nullptr;
		EXPECT_EQ(Slots != nullptr ? Slots->Value : -1.0, Case.Expected) << Case.Template << " " << Case.Slots;
	}
	// Without a template at the progress nothing is made, and a class that is no weapon has none.
	TArray<FSpawnArg> Args = ArgsFromJson(TEXT(R"({ "Kept": 1 })"));
	FTraits None;
	// The only stage ends at progress 1, so 1.5 finds none and the argument already in the list
	// stays alone.
	AWeaponCollectible::GetSpawnArgs(Args, None, APickupTestRifleGun::StaticClass(), 3, 1.5f, false);
	EXPECT_EQ(Args.Num(), 1);
	AWeaponCollectible::GetSpawnArgs(Args, None, nullptr, 3, 0.f, false);
	EXPECT_EQ(Args.Num(), 1);
}

TEST_F(FWeaponTraitRollTest, EachPlaceholderDrawsOnlyFromItsFamilyAndType)
{
	// One entry for each type used, so a drawn name tells which type was let through.
	SetEntries({{TEXT("Art"), EMetaModifierType::Artefact}, {TEXT("PosFree"), EMetaModifierType::WeaponMod_Pos_Free},
		{TEXT("NegFree"), EMetaModifierType::WeaponMod_Neg_Free}, {TEXT("Cursed"), EMetaModifierType::Curse},
		{TEXT("ShopPosFree"), EMetaModifierType::WeaponMod_Pos_Free_Shop}, {TEXT("ShopNegReq"), EMetaModifierType::WeaponMod_Neg_Req_Shop}});
	struct FCase
	{
		FName Placeholder;
		bool bShop;
		const TCHAR* Drawn;
	};
	// The shop flag picks the family first: the last two entries on a shop roll, the other four on
	// a plain one. The placeholder's type then narrows that. Art is missing from the typed rows
	// because its type is on the placeholders' list, while Curse is not and stays.
	const FCase Cases[] = {
		{AWeaponCollectible::Random_MetaModifierName, false, TEXT("Art Cursed NegFree PosFree")},
		{AWeaponCollectible::Random_MetaModifierName, true, TEXT("ShopNegReq ShopPosFree")},
		// A type outside the placeholders' list is never excluded.
		{AWeaponCollectible::Random_Pos_Free_MetaModifierName, false, TEXT("Cursed PosFree")},
		{AWeaponCollectible::Random_Neg_Free_MetaModifierName, false, TEXT("Cursed NegFree")},
		{AWeaponCollectible::Random_Pos_Free_Shop_MetaModifierName, true, TEXT("ShopPosFree")},
		{AWeaponCollectible::Random_Neg_Req_Shop_MetaModifierName, true, TEXT("ShopNegReq")},
		// A shop placeholder on a plain roll finds only a type outside the list; with none, it goes.
		{AWeaponCollectible::Random_Pos_Free_Shop_MetaModifierName, false, TEXT("Cursed")},
		{AWeaponCollectible::Random_Neg_Free_MetaModifierName, true, TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		const FString Drawn = Sorted(DrawnBy(Case.Placeholder, Case.bShop));
		EXPECT_TRUE(Drawn == Case.Drawn) << *Case.Placeholder.ToString() << (Case.bShop ? " shop: " : ": ") << *Drawn;
	}
}

TEST_F(FWeaponTraitRollTest, TheDrawSkipsDisabledClassesWeightlessEntriesAndEntriesLikeATraitAlreadyThere)
{
	struct FCase
	{
		const TCHAR* Why;
		TArray<FEntry> Entries;
		int32 Placeholders;
		// The names drawn over all passes, sorted; "one" means that either entry may come, but
		// only one of them.
		const TCHAR* Drawn;
	};
	// Banned weighs 5 against 1, so it would soon turn up in 60 passes if the class check let it
	// through. If all the weights are 0, the first candidate is taken. Sharp and Sharper both set
	// "Damage", so whichever comes first shuts the other out and the second placeholder is
	// dropped. An entry without arguments is not drawn at all, and its placeholder goes too.
	const FCase Cases[] = {
		{TEXT("a class named in other letter case"),
			{{TEXT("Banned"), EMetaModifierType::WeaponMod_Pos_Req, 5.f, nullptr, {}, {}, {}, {TEXT("pickuptestriflegun")}}, {TEXT("Allowed")}}, 1, TEXT("Allowed")},
		{TEXT("a weight of 0 beside weighted entries"), {{TEXT("Weightless"), EMetaModifierType::WeaponMod_Pos_Req, 0.f}, {TEXT("Weighted")}}, 1, TEXT("Weighted")},
		{TEXT("all weights 0: the first"),
			{{TEXT("First"), EMetaModifierType::WeaponMod_Pos_Req, 0.f}, {TEXT("Second"), EMetaModifierType::WeaponMod_Pos_Req, 0.f}}, 1, TEXT("First")},
		{TEXT("two entries with the same argument names"),
			{{TEXT("Sharp"), EMetaModifierType::WeaponMod_Pos_Req, 1.f, TEXT(R"({ "Damage": 1 })")}, {TEXT("Sharper"), EMetaModifierType::WeaponMod_Pos_Req, 1.f, TEXT(R"({ "Damage": 2 })")}},
			2, TEXT("one")},
		{TEXT("an entry without arguments"), {{TEXT("Empty"), EMetaModifierType::WeaponMod_Pos_Req, 1.f, TEXT("{}")}}, 1, TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		SetEntries(Case.Entries);
		TSet<FString> Drawn;
		for (int32 Pass = 0; Pass < 60; ++Pass)
		{
			FTraits In;
			for (int32 Index = 0; Index < Case.Placeholders; ++Index)
			{
				In.Add({AWeaponCollectible::Random_MetaModifierName, {}});
			}
			const FTraits Out = Roll(In);
			if (FCString::Strcmp(Case.Drawn, TEXT("one")) == 0)
			{
				// Which of the two comes is left to chance, so only the number is checked, on
				// every pass.
				EXPECT_EQ(Out.Num(), 1) << Case.Why << ": " << *Joined(Out);
				continue;
			}
			for (const FString& Name : Names(Out))
			{
				Drawn.Add(Name);
			}
		}
		if (FCString::Strcmp(Case.Drawn, TEXT("one")) != 0)
		{
			EXPECT_EQ(Sorted(Drawn), Case.Drawn) << Case.Why;
		}
	}
}

TEST_F(FWeaponTraitRollTest, ConcreteTraitsAreResolvedBlockedByEarlierTraitsAndBringTheirPartnersOnce)
{
	// X is the tag that Blocker bars and Victim carries; Y is the one that both needy traits ask
	// for and both partners carry.
	const FName X(TEXT("X"));
	const FName Y(TEXT("Y"));
	SetEntries({{TEXT("Blocker"), EMetaModifierType::WeaponMod_Pos_Req, 1.f, nullptr, {}, {X}}, {TEXT("Victim"), EMetaModifierType::WeaponMod_Pos_Req, 1.f, nullptr, {X}},
		{TEXT("Needy"), EMetaModifierType::WeaponMod_Pos_Req, 1.f, nullptr, {}, {}, {Y}}, {TEXT("Needy2"), EMetaModifierType::WeaponMod_Pos_Req, 1.f, nullptr, {}, {}, {Y}},
		{TEXT("PartnerA"), EMetaModifierType::WeaponMod_Neg_Req, 1.f, nullptr, {Y}},
		{TEXT("PartnerB"), EMetaModifierType::WeaponMod_Pos_Free_Shop, 1.f, nullptr, {Y}}, {TEXT("Plain")}});
	struct FCase
	{
		FTraits In;
		const TCHAR* Out;
	};
	// Order decides about blocking: Victim goes only when Blocker stands before it. Partners are
	// added at the end of the list, so with two needy traits the one partner comes after both.
	// PartnerB has a shop type and these are plain rolls, so it stays out.
	const FCase Cases[] = {
		{Traits({TEXT("Blocker"), TEXT("Victim")}), TEXT("Blocker")},
		{Traits({TEXT("Victim"), TEXT("Blocker")}), TEXT("Victim Blocker")},
		// Every partner carrying a required tag comes, except one of the other family.
		{Traits({TEXT("Needy")}), TEXT("Needy PartnerA")},
		// A partner already there is not added again; one trait is never held twice.
		{Traits({TEXT("Needy"), TEXT("PartnerA")}), TEXT("Needy PartnerA")},
		{Traits({TEXT("PartnerA"), TEXT("Needy")}), TEXT("PartnerA Needy")},
		{Traits({TEXT("Needy"), TEXT("Needy2")}), TEXT("Needy Needy2 PartnerA")},
		{Traits({TEXT("Plain"), TEXT("Plain")}), TEXT("Plain")},
		// A removal moves the last trait into the hole.
		{Traits({TEXT("None"), TEXT("Plain"), TEXT("Blocker")}), TEXT("Blocker Plain")},
		{Traits({TEXT("Missing"), TEXT("Plain")}), TEXT("Plain")},
	};
	for (const FCase& Case : Cases)
	{
		const FTraits Out = Roll(Case.In);
		EXPECT_EQ(Joined(Out), Case.Out) << *Joined(Case.In);
		for (const FWeaponCollectibleMetaModifier& Trait : Out)
		{
			// Every trait left in the list, partners included, must carry the arguments of its
			// table entry, although the input gave names only.
			EXPECT_EQ(Trait.SpawnArgs, APlayerWeapon::MetaModSpawnInfos[Trait.CodeName].SpawnArgs) << *Trait.CodeName.ToString();
		}
	}
	// A blocked trait is never drawn for a placeholder after its blocker either.
	SetEntries({{TEXT("Blocker"), EMetaModifierType::WeaponMod_Pos_Req, 1.f, nullptr, {}, {X}}, {TEXT("Victim"), EMetaModifierType::WeaponMod_Pos_Req, 9.f, nullptr, {X}}});
	for (int32 Pass = 0; Pass < 20; ++Pass)
	{
		// Blocker is there already and Victim is barred, so the placeholder has no candidate and
		// is dropped. The weight of 9 would make Victim the likely draw if blocking were checked
		// too late.
		EXPECT_EQ(Joined(Roll({{FName(TEXT("Blocker")), {}}, {AWeaponCollectible::Random_MetaModifierName, {}}})), TEXT("Blocker"));
	}
}

TEST_F(FWeaponTraitRollTest, OneDrawIsTakenPerCallEvenWithoutCandidates)
{
	SetEntries({{TEXT("Only")}});
	FMath::RandInit(77);
	FMath::Rand();
	// The second number after the seed. If the call below uses up exactly one number from the same
	// seed, the next one must equal this.
	const int32 Second = FMath::Rand();
	FMath::RandInit(77);
	FName CodeName(TEXT("stale"));
	const FWeaponMetaModifierSpawnInfo* Info = nullptr;
	// The only entry is named in the list of exclusions, so there is no candidate; both outputs
	// are still overwritten, the stale name included. The call goes through the test pickup, which
	// makes the function public.
	APickupTestRifle_C::GetRandomMetaModifier(APickupTestRifleGun::StaticClass(), {FName(TEXT("Only"))}, {}, CodeName, Info);
	EXPECT_TRUE(CodeName.IsNone());
	EXPECT_EQ(Info, nullptr);
	EXPECT_EQ(FMath::Rand(), Second);
	// No class, no draw.
	FMath::RandInit(77);
	APickupTestRifle_C::GetRandomMetaModifier(nullptr, {}, {}, CodeName, Info);
	EXPECT_EQ(Info, nullptr);
	// Nothing was used up, so this is the first number after the seed, which differs from the
	// second.
	EXPECT_NE(FMath::Rand(), Second);
}

TEST_F(FWeaponTraitRollTest, UpgradeSlotsComeFromTheWeaponOrFromTheClassAndItsArguments)
{
	struct FCase
	{
		const TCHAR* Args;
		const TCHAR* Slots;
	};
	// The class gives the number of groups, one here, and the arguments give the count, so without
	// arguments the group reads 0 although the gun is built with two slots. 3.9 is cut to 3, the
	// name matches in any letter case, and a plain number works without a "Slots" child. A missing
	// or empty index, or one past the last group, is ignored, and 1.0e20 is held at the largest
	// int32.
	const FCase Cases[] = {
		{TEXT("{}"), TEXT("0")},
		{TEXT(R"({ "UpgradeSlots[0]": { "Slots": 3.9 } })"), TEXT("3")},
		{TEXT(R"({ "upgradeslots[0]": 2 })"), TEXT("2")},
		{TEXT(R"({ "UpgradeSlots[0]": { "Other": 3 } })"), TEXT("0")},
		{TEXT(R"({ "UpgradeSlots[]": 3, "UpgradeSlots[4]": 3, "UpgradeSlots": 3 })"), TEXT("0")},
		{TEXT(R"({ "UpgradeSlots[0]": 1.0e20 })"), TEXT("2147483647")},
	};
	for (const FCase& Case : Cases)
	{
		TArray<int32> Slots;
		AWeaponCollectible::GetUpgradeSlots(Slots, ArgsFromJson(Case.Args), nullptr, APickupTestRifleGun::StaticClass());
		TArray<FString> Text;
		for (int32 Count : Slots)
		{
			Text.Add(FString::FromInt(Count));
		}
		EXPECT_EQ(FString::Join(Text, TEXT(" ")), Case.Slots) << Case.Args;
	}
	// Filled beforehand to show that the output is emptied even when there is neither a weapon nor
	// a class.
	TArray<int32> Slots = {9};
	AWeaponCollectible::GetUpgradeSlots(Slots, {}, nullptr, nullptr);
	EXPECT_TRUE(Slots.IsEmpty());
}
