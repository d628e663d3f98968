// Whether a player may be given a meta-modifier and why not, and the weighted random draws of a
// type: what the player holds decides both, curses follow their carriers, and a draw walks the
// candidates in the order removal leaves them.
#include "FixedRandSeeds.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/MetaModifierSelection.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Pickups/MetaModifierDefinition.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "PickupWorldTest.h"
#include "World/TestItemDefinitions.h"

namespace
{
	// The player holds Luck (an artefact of one slot that blocks "Dark"), two parasites (one of a
	// benign part) and Ring (a special modifier); the rest are asked about or drawn.
	const TCHAR* const SelectionArtefacts = TEXT(R"({
		"MetaMods": {
			"Luck": { "Type": "Artefact", "Part1": "Luck", "ModTags": ["Shiny", "ExtraLifeMetaMod"], "ModBlockedTags": ["Dark"] },
			"LuckToo": { "Type": "Artefact", "Part1": "Luck" },
			"SecondLife": { "Type": "Artefact", "ModTags": ["ExtraLifeMetaMod"] },
			"Dark": { "Type": "Artefact", "ModTags": ["Dark"] },
			"NeedsMoon": { "Type": "Artefact", "ModRequiredTags": ["Moon"] },
			"NeedsShine": { "Type": "Artefact", "ModRequiredTags": ["Shiny"] },
			"ShunsShine": { "Type": "Artefact", "ModIgnoredTags": ["Shiny"] },
			"Off": { "Type": "Artefact", "ModTags": ["MetaModDisabled"] },
			"Breaker": { "Type": "Artefact", "DisableMetaModifier": "Curse" },
			"Jammer": { "Type": "Artefact", "DisableMetaModifier": "Parasite" },
			"Big": { "Type": "Artefact", "ArtefactSlotCount": 14 },
			"Huge": { "Type": "Artefact", "ArtefactSlotCount": 15 },
			"Ring": { "Type": "Special", "Part1": "Ring" },
			"RingToo": { "Type": "Special", "Part1": "Ring", "SpawnWeight": 1 },
			"Third": { "Type": "Special", "SpawnWeight": 1 },
			"Fourth": { "Type": "Special", "SpawnWeight": 1 },
			"Never": { "Type": "Special", "SpawnWeight": 0 },
			"Carrier": { "Type": "Artefact", "CurseId": "Gloom", "CurseWeight": 3 },
			"Absent": { "Type": "Artefact", "CurseId": "Orphan" },
			"Charm": { "Type": "Artefact", "OptionalCurseId": "Free", "OptionalCurseWeight": 4 }
		},
		"Curses": {
			"C_Free": { "Type": "Curse", "Part1": "Free", "SpawnWeight": 5, "PartType1": "Small", "PartType2": "Small" },
			"C_Gloom": { "Type": "Curse", "Part1": "Gloom", "SpawnWeight": 1, "PartType1": "Small", "PartType2": "Small" },
			"C_Orphan": { "Type": "Curse", "Part1": "Orphan", "SpawnWeight": 100, "PartType1": "Small", "PartType2": "Small" },
			"C_Large": { "Type": "Curse", "Part1": "Large", "SpawnWeight": 100, "PartType1": "Large", "PartType2": "Small" },
			"T_One": { "Type": "Challenge_Negative" },
			"T_Two": { "Type": "Challenge_Negative" }
		},
		"Parasites": {
			"Tick": { "Type": "Parasite", "Part2": "ArmBenign" },
			"TickToo": { "Type": "Parasite", "Part2": "ArmBenign" },
			"Worm": { "Type": "Parasite", "Part2": "Gut" },
			"WormToo": { "Type": "Parasite", "Part2": "Gut" }
		}
	})");


	// Each test starts with the same four held modifiers on the host's character. The tests then
	// only ask or draw, so a result depends on those four plus whatever the test itself spawns.
	class FMetaModifierSelectionTest : public FPickupWorldTest
	{
	protected:
		// The definitions load once for the whole suite, so a test must not change them. The
		// teardown resets the table so that later suites do not see these names.
		static void SetUpTestSuite() { ASSERT_TRUE(LoadTestItemDefinitions(TEXT("MetaModifierSelection"), SelectionArtefacts)); }
		static void TearDownTestSuite() { ResetTestItemDefinitions(); }

		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			Owner = HostCharacter()->GetMetaModifierOwner();
			// These four are the premise of every expectation below. The assertion names the first
			// one that did not arrive, and a fatal failure in SetUp keeps the test body from
			// running on a wrong premise.
			for (const TCHAR* Name : {TEXT("Luck"), TEXT("Tick"), TEXT("Worm"), TEXT("Ring")})
			{
				Owner->SpawnMetaModifier(Name);
				ASSERT_NE(Owner->GetMetaModifier(Name), nullptr) << Name;
			}
		}

		// An unknown name is not a lookup failure here: it comes back as Bad. Strict additionally
		// makes two parasites that share a benign part conflict.
		EMetaModifierRejection Reason(const TCHAR* Name, bool bStrict = false) const
		{
			return Owner->GetModifierRejection(FindMetaModifierDefinition(Name), bStrict);
		}

		// The seed is set directly before the selection because the random stream is global, and
		// any other random call in between would shift the draw. This only selects; nothing is
		// spawned.
		FName DrawWithSeed(EMetaModifierType Type, int32 Seed) const
		{
			FMath::RandInit(Seed);
			return Owner->SelectRandomMetaModifier(Type);
		}

		UMetaModifierOwnerComponent* Owner = nullptr;
	};

	struct FRejectionCase
	{
		const TCHAR* Name;
		bool bStrict;
		EMetaModifierRejection Expected;
	};
}

TEST_F(FMetaModifierSelectionTest, EachDefinitionGetsTheFirstReasonThatRefusesIt)
{
	// Big and Huge bracket the slot limit: Luck holds 1, so 1 + 14 = 15 still fits and 1 + 15 = 16
	// is Full. Breaker and Jammer differ only in the type they disable; the player holds parasites
	// but no curse, and the one naming Curse is refused. The two TickToo rows differ only in
	// strictness, while WormToo, whose shared part is not benign, is Similar without it.
	const FRejectionCase Cases[] = {
		{TEXT("Ring"), false, EMetaModifierRejection::Duplicate},
		{TEXT("Luck"), false, EMetaModifierRejection::Similar}, // its own extra-life tag is asked first
		{TEXT("LuckToo"), false, EMetaModifierRejection::Similar},
		{TEXT("SecondLife"), false, EMetaModifierRejection::Similar},
		{TEXT("WormToo"), false, EMetaModifierRejection::Similar},
		{TEXT("TickToo"), false, EMetaModifierRejection::Accepted},
		{TEXT("TickToo"), true, EMetaModifierRejection::Similar},
		{TEXT("Dark"), false, EMetaModifierRejection::Blocked},
		{TEXT("NeedsMoon"), false, EMetaModifierRejection::Blocked},
		{TEXT("NeedsShine"), false, EMetaModifierRejection::Accepted},
		{TEXT("ShunsShine"), false, EMetaModifierRejection::Blocked},
		{TEXT("Off"), false, EMetaModifierRejection::Blocked},
		{TEXT("Breaker"), false, EMetaModifierRejection::Blocked},
		{TEXT("Jammer"), false, EMetaModifierRejection::Accepted},
		{TEXT("Big"), false, EMetaModifierRejection::Accepted},
		{TEXT("Huge"), false, EMetaModifierRejection::Full},
		{TEXT("NoSuchThing"), false, EMetaModifierRejection::Bad},
	};
	for (const FRejectionCase& Case : Cases)
	{
		EXPECT_EQ(Reason(Case.Name, Case.bStrict), Case.Expected) << Case.Name << (Case.bStrict ? " (strict)" : "");
	}
	// A depth left above zero would keep an old snapshot in use, and later questions would miss
	// what the player has gained or lost since.
	EXPECT_EQ(Owner->SelectionCacheDepth, 0) << "every question ends its cache";
	EXPECT_TRUE(Owner->IsAcceptableModifier(TEXT("Big")));
	EXPECT_FALSE(Owner->IsAcceptableModifier(TEXT("NoSuchThing")));
}

TEST_F(FMetaModifierSelectionTest, TheCheatLetsTaggedDefinitionsPassButNotTheOtherRules)
{
	IConsoleVariable* Ignore = IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.IgnoreMetaModTags"));
	ASSERT_NE(Ignore, nullptr);
	// The console variable is global to the process, so it has to be set back before the test
	// ends. The checks in between are EXPECTs, which do not return early and skip that reset.
	Ignore->Set(true);
	EXPECT_EQ(Reason(TEXT("Off")), EMetaModifierRejection::Accepted);
	EXPECT_EQ(Reason(TEXT("Dark")), EMetaModifierRejection::Accepted);
	EXPECT_EQ(Reason(TEXT("Breaker")), EMetaModifierRejection::Blocked) << "a disabled type is no tag rule";
	EXPECT_EQ(Reason(TEXT("LuckToo")), EMetaModifierRejection::Similar);
	Ignore->Set(false);
	// The same question gives its old answer at once, so the variable's current value counts and
	// not one remembered from an earlier question.
	EXPECT_EQ(Reason(TEXT("Off")), EMetaModifierRejection::Blocked);
}

TEST_F(FMetaModifierSelectionTest, QuestionsInsideOneCacheSeeItsSnapshotAndTheFilterAsksEveryPlayer)
{
	// Begin and End must be paired. Until the End below, questions are answered from the state
	// before Big, even though GetMetaModifier already finds it.
	Owner->BeginSelectionCache();
	Owner->SpawnMetaModifier(TEXT("Big"));
	ASSERT_NE(Owner->GetMetaModifier(TEXT("Big")), nullptr);
	EXPECT_EQ(Reason(TEXT("Big")), EMetaModifierRejection::Accepted) << "the snapshot predates the spawn";
	Owner->EndSelectionCache();
	// Big is now both held and too large: 15 slots in use plus its own 14 is 29, over the limit of
	// 15. Full wins over Duplicate.
	EXPECT_EQ(Reason(TEXT("Big")), EMetaModifierRejection::Full) << "the slots are counted before what is held";
	EXPECT_EQ(Reason(TEXT("Carrier")), EMetaModifierRejection::Full) << "1 + 14 slots held, one more is 16";

	// One choice for each outcome: Ring is held itself, TickToo shares a benign part, WormToo
	// shares another part, and Third conflicts with nothing. The artefact slots are full at this
	// point, which does not stop Third, a special modifier.
	const TArray<FMetaModifierDefinitionPtr> Choices{FindMetaModifierDefinitionShared(TEXT("Ring")), FindMetaModifierDefinitionShared(TEXT("TickToo")),
		FindMetaModifierDefinitionShared(TEXT("WormToo")), FindMetaModifierDefinitionShared(TEXT("Third"))};
	TArray<FMetaModifierDefinitionPtr> OutChoices;
	TArray<EMetaModifierRejection> Reasons;
	FilterMetaModifierChoicesForPlayers(World, nullptr, Choices, OutChoices, Reasons, true);
	// The filter drops nothing: refused choices stay in place, and Reasons runs parallel to them
	// by index.
	EXPECT_EQ(OutChoices, Choices);
	const TArray<EMetaModifierRejection> Expected{
		EMetaModifierRejection::Duplicate, EMetaModifierRejection::Similar, EMetaModifierRejection::Similar, EMetaModifierRejection::Accepted};
	// Fatal, because the loop below indexes Reasons by the expected count.
	ASSERT_EQ(Reasons.Num(), Expected.Num());
	for (int32 Index = 0; Index < Expected.Num(); ++Index)
	{
		EXPECT_EQ(Reasons[Index], Expected[Index]) << "choice " << Index << ", strict: a benign part conflicts too";
	}
	EXPECT_EQ(IsMetaModifierChoiceAcceptableForPlayers(World, Host, nullptr, false), EMetaModifierRejection::Bad);
	// The counterpart of the strict answer above: without strictness the shared benign part is no
	// conflict.
	EXPECT_EQ(IsMetaModifierNameAcceptableForPlayers(World, Host, TEXT("TickToo"), false), EMetaModifierRejection::Accepted);
}

// Ring is held and RingToo is like it: both leave the candidates, the last moving into the gap
// each time, so the walk sees Fourth before Third.
TEST_F(FMetaModifierSelectionTest, ADrawWalksTheCandidatesInTheOrderRemovalLeavesThem)
{
	// From Ring, RingToo, Third, Fourth, removing Ring moves Fourth to the front, and removing
	// RingToo moves Third up behind it. With weights of 1 each the total is 2: a draw of 10000 of
	// 32767 lands at 0.61, inside Fourth's share, and 20000 lands at 1.22, inside Third's.
	EXPECT_EQ(DrawWithSeed(EMetaModifierType::Special, FixedRandSeeds::Drawing10000), FName(TEXT("Fourth")));
	EXPECT_EQ(DrawWithSeed(EMetaModifierType::Special, FixedRandSeeds::Drawing20000), FName(TEXT("Third")));
	// This draw lands exactly on the total of 2, so the walk must not run past the end of the
	// candidates.
	EXPECT_EQ(DrawWithSeed(EMetaModifierType::Special, FixedRandSeeds::DrawingMaximum), FName(TEXT("Third"))) << "the largest draw stops at the last";
	EXPECT_EQ(DrawWithSeed(EMetaModifierType::Challenge_Negative, FixedRandSeeds::Drawing10000), FName(TEXT("T_One"))) << "challenges weigh 1 each";
	EXPECT_EQ(DrawWithSeed(EMetaModifierType::Challenge_Negative, FixedRandSeeds::Drawing20000), FName(TEXT("T_Two")));
	EXPECT_EQ(DrawWithSeed(EMetaModifierType::XRay_Positive, FixedRandSeeds::Drawing10000), FName()) << "a type without definitions draws nothing";
	// Ring is still the only special modifier held after all the draws above.
	EXPECT_EQ(Owner->GetMetaModifierCountOfType(EMetaModifierType::Special), 1) << "selecting spawns nothing";
}

TEST_F(FMetaModifierSelectionTest, CursesFollowTheirCarriersUntilTheCarrierHasAppliedOne)
{
	// No carrier held: C_Gloom and C_Orphan have none, C_Large is of another effect; C_Free is left.
	EXPECT_EQ(DrawWithSeed(EMetaModifierType::Curse, FixedRandSeeds::DrawingMaximum), FName(TEXT("C_Free")));

	Owner->SpawnMetaModifier(TEXT("Carrier"));
	UMetaModifierComponent* Carrier = Cast<UMetaModifierComponent>(Owner->GetMetaModifier(TEXT("Carrier")));
	ASSERT_NE(Carrier, nullptr);
	// C_Free must be gone for this result: with Gloom's weight tripled to 3 beside C_Free's 5,
	// 10000 would land at 2.4 of 8, inside C_Free's share.
	EXPECT_EQ(DrawWithSeed(EMetaModifierType::Curse, FixedRandSeeds::Drawing10000), FName(TEXT("C_Gloom"))) << "a live carrier leaves only carried curses";
	EXPECT_FALSE(Carrier->bCurseApplied) << "selecting commits nothing";

	// The same seed as the selection above, so the same curse comes up, but this call spawns it
	// and marks the carrier as spent.
	FMath::RandInit(FixedRandSeeds::Drawing10000);
	Owner->SpawnRandomMetaModifier(EMetaModifierType::Curse);
	EXPECT_NE(Owner->GetMetaModifier(TEXT("C_Gloom")), nullptr);
	EXPECT_TRUE(Carrier->bCurseApplied);

	Owner->DestroyMetaModifier(TEXT("C_Gloom"));
	// The removal has to finish first, since a C_Gloom that is still held would be refused in the
	// draws below.
	Step(2);
	ASSERT_EQ(Owner->GetMetaModifier(TEXT("C_Gloom")), nullptr);
	// The spent carrier no longer ties or multiplies: C_Free 5 and C_Gloom 1 share the draw.
	EXPECT_EQ(DrawWithSeed(EMetaModifierType::Curse, FixedRandSeeds::Drawing20000), FName(TEXT("C_Free")));
	EXPECT_EQ(DrawWithSeed(EMetaModifierType::Curse, FixedRandSeeds::DrawingMaximum), FName(TEXT("C_Gloom")));

	// 29000 of 32767 lies past C_Free's 5 of 6, but within its 20 of 21 once Charm's optional link
	// multiplies it by 4.
	EXPECT_EQ(DrawWithSeed(EMetaModifierType::Curse, FixedRandSeeds::Drawing29000), FName(TEXT("C_Gloom")));
	// An optional link only raises a weight. Unlike a live CurseId it leaves the other curses in,
	// so C_Gloom keeps its 1 of 21, and 29000 now lands at 18.6.
	Owner->SpawnMetaModifier(TEXT("Charm"));
	EXPECT_EQ(DrawWithSeed(EMetaModifierType::Curse, FixedRandSeeds::Drawing29000), FName(TEXT("C_Free")));
}

// A draw another caller begins without a selection (the cheat's, say) asks the curse parts of
// what is held now, not of the last snapshot.
TEST_F(FMetaModifierSelectionTest, CursePartsAskedOutsideASelectionFollowWhatIsHeldNow)
{
	const FMetaModifierDefinition* Large = FindMetaModifierDefinition(TEXT("C_Large"));
	const FMetaModifierDefinition* Free = FindMetaModifierDefinition(TEXT("C_Free"));
	ASSERT_TRUE(Large != nullptr && Free != nullptr);
	// Accepted although its parts do not match what is held: curse parts narrow a draw but are no
	// reason for rejection. The question is also needed to leave an older snapshot behind for the
	// checks below.
	EXPECT_EQ(Reason(TEXT("C_Large")), EMetaModifierRejection::Accepted) << "a snapshot of small curse parts is taken";
	ConnectTestModifier(HostCharacter(), [](UMetaModifierComponent& Mod) { Mod.CurseEffectTypeOverride = TEXT("Large"); });
	// The override replaces the small effect instead of adding to it, so C_Free stops matching as
	// C_Large starts to.
	EXPECT_TRUE(Owner->MatchesCurseParts(*Large));
	EXPECT_FALSE(Owner->MatchesCurseParts(*Free));
	FName Drawn;
	FMath::RandInit(FixedRandSeeds::Drawing10000);
	// Called directly, with no selection cache begun around it. Parts remembered from the earlier
	// question would still admit C_Free and keep C_Large out.
	CollectWeightedMetaModifierCandidates(*Owner, Drawn, EMetaModifierType::Curse, false, false, nullptr);
	EXPECT_EQ(Drawn, FName(TEXT("C_Large")));
}
