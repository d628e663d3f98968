/*
 * Checks what turning an enemy elite does to it: the figures and modifiers the elite asset adds,
 * the save flag set on the first meeting, and how modifiers are picked by weight, by group or by
 * tag. Each test starts with a fresh elite asset built in SetUp and may change it freely. Enemies
 * receive their assets in the callback handed to SpawnEnemy, and the tests read the outcome back
 * from the enemy and its health, loot and elite components.
 */
#include "EnemyWorldTest.h"

#include "CorvainSaveGame.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/LootComponent.h"
#include "Game/Enemies/DataAsset_EliteEnemyBase.h"
#include "Game/Enemies/EliteEnemyComponent.h"
#include "Game/Enemies/EliteModifier.h"
#include "Game/Enemies/EliteModifierGroup.h"
#include "Game/Enemies/EnemyControllerBase.h"

namespace
{
	class FEnemyEliteTest : public FEnemyWorldTest
	{
	protected:
		void SetUp() override
		{
			FEnemyWorldTest::SetUp();
			// A fixed seed makes draws from FMath's random stream repeat from run to run.
			FMath::RandInit(48);
			Elite = NewObject<UDataAsset_EliteEnemyBase>();
			// The two biomes hold clearly different figures, so a result shows which entry was
			// used: 250 extra health means AlienForest, 999 would mean Swamp.
			Elite->ExtraHealths = {{EBiome::AlienForest, 250.f}, {EBiome::Swamp, 999.f}};
			Elite->DamageDealtMultipliers = {{EBiome::AlienForest, 1.5f}, {EBiome::Swamp, 3.f}};
			FLootSpawnEntry Entry;
			Entry.LootGroup = ECollectibleDropGroup::EnemyEliteTT;
			Entry.LootCount = 2;
			Elite->Loot = {Entry};
			Elite->MeshScale = 1.5f;
			Elite->Modifiers = {Modifier(TEXT("Shield_Fast"), 1.f)};
		}

		UEliteModifier* Modifier(const TCHAR* Tag, float Weight)
		{
			// Elite is the outer of the new modifier, so the asset has to exist first; SetUp
			// creates it before its own call.
			UEliteModifier* Made = NewObject<UEliteModifier>(Elite);
			Made->Tag = Tag;
			Made->Weight = Weight;
			return Made;
		}

		// An enemy with the test settings asset; elite with the elite asset when bElite.
		AEnemyTestEnemy* SpawnWithAssets(bool bElite, bool bController = true)
		{
			UEnemyTestSettingsAsset* Settings = NewObject<UEnemyTestSettingsAsset>();
			return SpawnEnemy(FVector::ZeroVector, [this, Settings, bElite, bController](AEnemyTestEnemy* New) {
				New->SetSettingsDataAsset(Settings);
				New->EliteDataAsset = Elite;
				New->SetElite(bElite);
				if (!bController)
				{
					// With no controller class the enemy spawns unpossessed, which lets a test
					// possess it later by hand.
					New->AIControllerClass = nullptr;
				}
			});
		}

		// How many entries of Candidates each of NumToApply draws applies, entry by entry.
		TArray<int32> AppliedCounts(const TArray<UEliteModifier*>& Candidates, int32 NumToApply)
		{
			// A new enemy for each call keeps modifiers applied by earlier draws out of the
			// counts.
			AEnemyTestEnemy* Enemy = SpawnEnemy();
			UDataAsset_EliteEnemyBase::ApplyRandomModifiers(Enemy, Candidates, NumToApply);
			TArray<int32> Counts;
			for (UEliteModifier* Candidate : Candidates)
			{
				// Matches by pointer, so a modifier listed twice gets its full count at both
				// places: {A, A} with both applied gives {2, 2}, not {1, 1}.
				Counts.Add(Enemy->GetAppliedEliteModifiers().FilterByPredicate([Candidate](const UEliteModifier* Applied) { return Applied == Candidate; }).Num());
			}
			return Counts;
		}

		UDataAsset_EliteEnemyBase* Elite = nullptr;
	};
}

TEST_F(FEnemyEliteTest, AnEliteTakesTheFirstForestsFiguresWhereNoBiomeIsKnownOnce)
{
	AEnemyTestEnemy* Normal = SpawnWithAssets(false);
	AEnemyTestEnemy* Boosted = SpawnWithAssets(true);
	// Compared with a normal enemy from the same settings, so the check doesn't depend on the base
	// health.
	EXPECT_FLOAT_EQ(Boosted->GetHealthComponent()->GetMaxHealth(), Normal->GetHealthComponent()->GetMaxHealth() + 250.f);
	EXPECT_FLOAT_EQ(Boosted->GetHealthComponent()->GetHealth(), Boosted->GetHealthComponent()->GetMaxHealth());
	EXPECT_FLOAT_EQ(Boosted->GetDamageDealtMultiplier(), 1.5f);
	EXPECT_FLOAT_EQ(Normal->GetDamageDealtMultiplier(), 1.f);
	EXPECT_EQ(Boosted->GetLootComponent()->Loot.Num(), 1);
	EXPECT_EQ(Boosted->GetActorScale3D(), FVector(1.5f));
	EXPECT_EQ(Boosted->GetAppliedEliteModifiers(), TArray<UEliteModifier*>(Elite->GetModifiers()));
	EXPECT_FALSE(Boosted->GetHealthComponent()->CanBeStunned()) << "never stunned by default";
	EXPECT_TRUE(Normal->GetHealthComponent()->CanBeStunned());
	EXPECT_TRUE(IsValid(Boosted->GetEliteComponent()));
	EXPECT_EQ(Normal->GetEliteComponent(), nullptr);

	// Possessed later: only the weapon part runs again, nothing the elite adds doubles.
	AEnemyTestEnemy* Late = SpawnWithAssets(true, false);
	World->SpawnActor<AEnemyControllerBase>()->Possess(Late);
	EXPECT_FLOAT_EQ(Late->GetHealthComponent()->GetMaxHealth(), Boosted->GetHealthComponent()->GetMaxHealth());
	EXPECT_EQ(Late->GetActorScale3D(), FVector(1.5f));
	EXPECT_EQ(Late->GetLootComponent()->Loot.Num(), 1);
	EXPECT_EQ(Late->GetAppliedEliteModifiers().Num(), 1);
}

TEST_F(FEnemyEliteTest, AnEliteIsHealedToItsNewFullHealthAndMayBeAllowedToStagger)
{
	AEnemyTestEnemy* Enemy = SpawnWithAssets(false);
	UHealthComponent* Health = Enemy->GetHealthComponent();
	Health->ModifyMaxHealth(100.f);
	FCorvainDamageEvent Hit;
	Hit.Descriptor.Damage = 40.f;
	Health->TakeDamage(Hit);
	// Without a real wound here, the healing check below would pass even if nothing healed.
	ASSERT_LT(Health->GetHealth(), Health->GetMaxHealth());
	Elite->bAllowStagger = true;
	// With no extra health to add, reaching full health can only come from the healing itself.
	Elite->ExtraHealths.Reset();
	Elite->ApplyToEnemy(Enemy);
	EXPECT_FLOAT_EQ(Health->GetHealth(), Health->GetMaxHealth()) << "healed even with no extra health";
	EXPECT_TRUE(Health->CanBeStunned());
}

TEST_F(FEnemyEliteTest, MeetingAnEliteSetsItsFlagAndMarksTheSaveDirty)
{
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(World);
	ASSERT_NE(SaveGame, nullptr);
	UEnemyTestRecorder* Dirty = NewObject<UEnemyTestRecorder>();
	// Bound before any enemy spawns, so a signal caused by the normal enemy would be counted too.
	SaveGame->OnSaveGameDirty.AddDynamic(Dirty, &UEnemyTestRecorder::OnSaveDirty);
	// The normal enemy has to come first: once an elite has set the flag, its absence can't be
	// checked.
	SpawnWithAssets(false);
	EXPECT_FALSE(SaveGame->GetFlag(TEXT("EliteEnemyEncountered")));
	EXPECT_EQ(Dirty->Signals, 0);
	SpawnWithAssets(true);
	EXPECT_TRUE(SaveGame->GetFlag(TEXT("EliteEnemyEncountered")));
	EXPECT_GE(Dirty->Signals, 1);
}

TEST_F(FEnemyEliteTest, RandomSelectionDrawsByWeightNeverTheSameEntryTwiceAndNeverAWeightOfZero)
{
	UEliteModifier* A = Modifier(TEXT("a"), 1.f);
	UEliteModifier* B = Modifier(TEXT("b"), 2.f);
	UEliteModifier* Zero = Modifier(TEXT("zero"), 0.f);
	UEliteModifier* Negative = Modifier(TEXT("negative"), -1.f);
	struct FCase
	{
		const char* Name;
		TArray<UEliteModifier*> Candidates;
		int32 NumToApply;
		TArray<int32> Expected;
	};
	// Expected has one count per candidate, in list order. Asking for 2 from {A, Zero, B,
	// Negative} must give {1, 0, 1, 0}, as only A and B have a positive weight. Asking for 5 from
	// {A, B} stops at one each.
	const FCase Cases[] = {
		{"none asked", {A, B}, 0, {0, 0}},
		{"fewer than asked", {A, Zero, B, Negative}, 2, {1, 0, 1, 0}},
		{"more than there are", {A, B}, 5, {1, 1}},
		{"the same modifier listed twice", {A, A}, 2, {2, 2}},
		{"all weights zero", {Zero, Negative, nullptr}, 1, {0, 0, 0}},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(AppliedCounts(Case.Candidates, Case.NumToApply), Case.Expected) << Case.Name;
	}
	int32 Total = 0;
	for (int32 Draw = 0; Draw < 60; ++Draw)
	{
		const TArray<int32> Counts = AppliedCounts({A, Zero, B}, 1);
		EXPECT_EQ(Counts[1], 0);
		// Either A or B may win a draw, so their counts are added; the split between them isn't
		// checked.
		Total += Counts[0] + Counts[2];
	}
	EXPECT_EQ(Total, 60) << "one each draw";
}

TEST_F(FEnemyEliteTest, AWeightAsProbabilityAppliesAboutThatShareOfCalls)
{
	AEnemyTestEnemy* Enemy = SpawnEnemy();
	UEliteModifier* Half = Modifier(TEXT("half"), 0.5f);
	UEliteModifier* Always = Modifier(TEXT("always"), 1.f);
	for (int32 Call = 0; Call < 4000; ++Call)
	{
		UDataAsset_EliteEnemyBase::ApplyModifierWithWeightAsProbability(Enemy, Half);
		UDataAsset_EliteEnemyBase::ApplyModifierWithWeightAsProbability(Enemy, Always);
		UDataAsset_EliteEnemyBase::ApplyModifierWithWeightAsProbability(Enemy, nullptr);
	}
	const int32 Halves = Enemy->GetAppliedEliteModifiers().FilterByPredicate([Half](const UEliteModifier* M) { return M == Half; }).Num();
	// At 0.5, 4000 independent calls average 2000 with a standard deviation of about 32, so 150
	// leaves more than four deviations of room.
	EXPECT_NEAR(Halves, 2000, 150);
	// Whatever isn't Half must be the 4000 uses of Always; an entry added by the null calls would
	// raise the sum.
	EXPECT_EQ(Enemy->GetAppliedEliteModifiers().Num() - Halves, 4000);
	EXPECT_TRUE(UDataAsset_EliteEnemyBase::HasModifierBeenApplied(Enemy, Always));
}

TEST_F(FEnemyEliteTest, AGroupPicksByWeightAndNothingWhenItsWeightsSumToZero)
{
	// Both modifiers weigh 0 themselves, so the last case shows that the group goes by the weight
	// in its entry: Only is picked for its 3.
	UEliteModifier* Only = Modifier(TEXT("only"), 0.f);
	UEliteModifier* Other = Modifier(TEXT("other"), 0.f);
	struct FCase
	{
		const char* Name;
		TArray<FEliteModifierGroupEntry> Entries;
		UEliteModifier* Expected;
	};
	const FCase Cases[] = {
		{"no entries", {}, nullptr},
		{"one entry of weight 0", {{Only, 0.f}}, nullptr},
		{"all zero but one", {{Other, 0.f}, {Only, 3.f}, {Other, 0.f}}, Only},
	};
	for (const FCase& Case : Cases)
	{
		UEliteModifierGroup* Group = NewObject<UEliteModifierGroup>();
		Group->Modifiers = Case.Entries;
		// A single draw could be right by luck, so each case is repeated.
		for (int32 Draw = 0; Draw < 50; ++Draw)
		{
			EXPECT_EQ(Group->GetRandomModifier(), Case.Expected) << Case.Name;
		}
	}

	// The elite component fills each slot: a modifier itself, a group's pick, nothing.
	AEnemyTestEnemy* Enemy = SpawnWithAssets(true);
	UEliteModifierGroup* Group = NewObject<UEliteModifierGroup>();
	// A group with a single weighted entry makes the pick predictable.
	Group->Modifiers = {{Only, 1.f}};
	FEnemyEliteSettings Settings;
	// The third slot is left unset to cover the empty case.
	Settings.ModifierSlots.SetNum(3);
	Settings.ModifierSlots[0].Modifiers = Other;
	Settings.ModifierSlots[1].Modifiers = Group;
	UEliteEnemyComponent* Component = Enemy->GetEliteComponent();
	// The settings supply the slots that ApplyModifiers then fills, so they go in first.
	Component->ApplyEliteSettings(Settings);
	Component->ApplyModifiers();
	EXPECT_EQ(Component->GetModifierSlots()[0].ChosenModifier, Other);
	EXPECT_EQ(Component->GetModifierSlots()[1].ChosenModifier, Only);
	EXPECT_EQ(Component->GetModifierSlots()[2].ChosenModifier, nullptr);
	EXPECT_EQ(Component->GetOwnerEnemy(), Enemy);
}

TEST_F(FEnemyEliteTest, TagSearchesMatchAnywhereInATagIgnoringCase)
{
	UEliteModifier* Shield = Elite->Modifiers[0];
	UEliteModifier* Speed = Modifier(TEXT("speed_FAST"), 1.f);
	// The leading null checks that both searches pass over empty entries.
	Elite->Modifiers = {nullptr, Shield, Speed};
	// Both tags contain "fast", so the single search must return the earlier one in the list,
	// Shield.
	EXPECT_EQ(Elite->GetModifierContainingTag(TEXT("fast")), Shield);
	EXPECT_EQ(Elite->GetModifiersContainingTag(TEXT("FaSt")), (TArray<UEliteModifier*>{Shield, Speed}));
	EXPECT_EQ(Elite->GetModifierContainingTag(TEXT("SPEED")), Speed);
	EXPECT_EQ(Elite->GetModifierContainingTag(TEXT("slow")), nullptr);
}
