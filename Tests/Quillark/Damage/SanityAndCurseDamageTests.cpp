/*
 * Hits a spawned player with sanity and curse damage and checks the sanity value, the
 * announcements and the modifiers the player then holds. The fixture loads a small table of
 * definitions once for the suite, spawns a player for each test and binds a recorder to the sanity
 * event, so a test can compare the log of announcements as one string. Some tests enter through
 * the health component, others call the sanity component directly or broadcast the events it
 * listens to. The last test draws from the same table without the fixture, so it sets up and
 * clears its own world and definitions.
 */
#include "Analytics.h"
#include "AnalyticsProviderRecording.h"
#include "DamageWorldTest.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeCurse.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeKillZ.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Progression/SanityState.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeSanity.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Player/PlayerCharacter.h"
#include "World/TestItemDefinitions.h"

#include <limits>

namespace
{
	// Curses the draws pick from, all of the small effect and condition an unmodified player draws:
	// two that can be drawn, two that cannot (no weight, a negative one); two more given by name
	// only, one of them a challenge modifier.
	const TCHAR* const CurseArtefacts = TEXT(R"({
		"MetaMods": { "Lucky": { "Type": "Artefact", "SpawnWeight": 5 } },
		"Curses": {
			"Gloom": { "Type": "Curse", "PartType1": "Small", "PartType2": "Small", "SpawnWeight": 1 },
			"Dread": { "Type": "Curse", "PartType1": "Small", "PartType2": "Small", "SpawnWeight": 3 },
			"Unweighted": { "Type": "Curse", "PartType1": "Small", "PartType2": "Small" },
			"Negative": { "Type": "Curse", "PartType1": "Small", "PartType2": "Small", "SpawnWeight": -0.5 },
			"Spite": { "Type": "Curse", "PartType1": "Small", "PartType2": "Small" },
			"Trial": { "Type": "Challenge_Negative" }
		}
	})");

	// A player character without a controller, whose own machine (this one) decides its hits.
	class FSpecialDamageTest : public FDamageWorldTest
	{
	protected:
		// The definitions are shared by the tests of the suite, so a test must not change them.
		// The fatal assertion compiles here because the function returns void.
		static void SetUpTestSuite() { ASSERT_TRUE(LoadTestItemDefinitions(TEXT("SpecialDamage"), CurseArtefacts)); }
		static void TearDownTestSuite() { ResetTestItemDefinitions(); }

		virtual void SetUp() override
		{
			// The base class has to run first: it provides the World that the next line spawns
			// into.
			FDamageWorldTest::SetUp();
			Player = World->SpawnActor<APlayerCharacter>();
			Sanity = Player->PlayerSanity;
			Recorder = NewObject<UDamageTestRecorder>();
			// The fixture is no UObject, so its raw pointer does not keep the recorder from being
			// garbage collected; the root set does until TearDown.
			Recorder->AddToRoot();
			Sanity->OnSanityChanged.AddDynamic(Recorder, &UDamageTestRecorder::OnSanityChanged);
		}

		virtual void TearDown() override
		{
			// Taking the recorder out of the root set lets a later garbage collection free it;
			// left in, one recorder would stay behind for each test.
			Recorder->RemoveFromRoot();
			FDamageWorldTest::TearDown();
		}

		// Sends the hit through TakeDamage of the target's health component, the player's when no
		// target is given. Sanity and curse damage both enter there, so a test can tell that
		// health is left alone. The lookup result is used unchecked: a target must have a
		// UHealthComponent.
		void Hit(float Damage, TSubclassOf<UCorvainDamageType> Type, AActor* Target = nullptr)
		{
			FCorvainDamageEvent Event = MakeHit(Damage, Type);
			(Target ? Target : Player)->FindComponentByClass<UHealthComponent>()->TakeDamage(Event);
		}

		// Gives the player a modifier built by hand instead of from the definitions. A loss
		// multiplier of 1 changes nothing, and MaxDelta is added to the maximum sanity, so -40
		// turns 100 into 60. The values are set before Attach, because connecting already
		// announces the new limits. Its type stays at the default, which HeldCurses does not
		// count.
		UMetaModifierComponent* AddModifier(float SanityLossMultiplier, float MaxDelta = 0.f)
		{
			UMetaModifierComponent* Modifier = NewObject<UMetaModifierComponent>(Player);
			Modifier->CodeName = TEXT("TestModifier");
			Modifier->SanityValueMultiplierNeg = SanityLossMultiplier;
			Modifier->SanityValueMaxDelta = MaxDelta;
			Modifier->RegisterComponent();
			Modifier->Attach();
			return Modifier;
		}

		// Filters by type, so artefacts and the modifiers of AddModifier are left out. The names
		// come in the order the owner holds them, so a comparison with a fixed list has to sort
		// them first.
		TArray<FName> HeldCurses() const
		{
			TArray<FName> Names;
			for (const UMetaModifierBaseComponent* Modifier : Player->GetMetaModifierOwner()->GetMetaModifiers())
			{
				if (Modifier->Type == EMetaModifierType::Curse)
				{
					Names.Add(Modifier->CodeName);
				}
			}
			return Names;
		}

		APlayerCharacter* Player = nullptr;
		UPlayerSanityComponent* Sanity = nullptr;
		UDamageTestRecorder* Recorder = nullptr;
	};
}

// Three hits of 35 take 100 to 65, 30 and 0. The third has just 30 left to take but is still
// announced as -35.00: the event carries the change asked for, while the fraction shows what came
// of it.
TEST_F(FSpecialDamageTest, SanityDamageLowersSanityAndLeavesHealth)
{
	UHealthComponent* Health = Player->GetHealthComponent();
	const float HealthBefore = Health->GetHealth();
	EXPECT_FLOAT_EQ(Sanity->GetSanity(), 100.f);
	EXPECT_FLOAT_EQ(Sanity->GetModifiedMaxSanity(), 100.f);
	Hit(35.f, UCorvainDamageTypeSanity::StaticClass());
	Hit(35.f, UCorvainDamageTypeSanity::StaticClass());
	Hit(35.f, UCorvainDamageTypeSanity::StaticClass());
	EXPECT_FLOAT_EQ(Sanity->GetSanity(), 0.f);
	EXPECT_FLOAT_EQ(Health->GetHealth(), HealthBefore);
	EXPECT_EQ(Recorder->Joined(), "Sanity -35.00 0.650,Sanity -35.00 0.300,Sanity -35.00 0.000 limit") << "the third hit reaches 0: a limit";
	Hit(35.f, UCorvainDamageTypeSanity::StaticClass());
	EXPECT_EQ(Recorder->Calls.Num(), 3) << "nothing left to lose, nothing announced";
}

TEST_F(FSpecialDamageTest, ModifiersScaleLossesBySummedFactorsAndMoveTheMaximum)
{
	// A factor of 0.5 makes the loss 35 x 0.5 = 17.5, leaving 82.5. With the second modifier the
	// deviations from 1 add up, 1 - 0.5 - 0.5 = 0, so the next hit takes nothing and is not
	// announced; multiplying the factors would have taken another 8.75.
	AddModifier(0.5f);
	Hit(35.f, UCorvainDamageTypeSanity::StaticClass());
	EXPECT_FLOAT_EQ(Sanity->GetSanity(), 82.5f);
	AddModifier(0.5f);
	Hit(35.f, UCorvainDamageTypeSanity::StaticClass());
	EXPECT_FLOAT_EQ(Sanity->GetSanity(), 82.5f) << "two halves sum to a factor of 0, not a quarter";
	EXPECT_EQ(Recorder->Joined(), "Sanity -17.50 0.825");

	// A lower maximum clamps the value without a change announcement; connecting the modifier
	// only tells its new limits, as a change of 0.
	AddModifier(1.f, -40.f);
	// Counted after the modifier has connected, so its announcement of 0 is included and the later
	// comparisons show that nothing more was added.
	const int32 Announced = Recorder->Calls.Num();
	EXPECT_TRUE(Recorder->Calls.Last().StartsWith(TEXT("Sanity 0.00"))) << *Recorder->Calls.Last();
	// The maximum is now 100 - 40 = 60, below the value of 82.5. By the time this change of 0
	// returns, the value must be cut to 60 with no further call recorded.
	Sanity->ModifySanity(0.f);
	EXPECT_FLOAT_EQ(Sanity->GetModifiedMaxSanity(), 60.f);
	EXPECT_FLOAT_EQ(Sanity->GetSanity(), 60.f);
	EXPECT_EQ(Recorder->Calls.Num(), Announced);
	Sanity->ModifySanity(50.f);
	EXPECT_TRUE(Sanity->IsFullSanity());
	EXPECT_EQ(Recorder->Calls.Num(), Announced) << "already full: no change, no limit";
}

TEST_F(FSpecialDamageTest, GainsReachTheMaximumOnceAsALimit)
{
	// 100 - 20 = 80, and 80 + 50 is held at 100 but announced as the 50.00 asked for, with the
	// limit mark. The gain of 10 then finds sanity full and adds no entry.
	Sanity->ModifySanity(-20.f);
	Sanity->ModifySanity(50.f);
	Sanity->ModifySanity(10.f);
	EXPECT_FLOAT_EQ(Sanity->GetSanity(), 100.f);
	EXPECT_EQ(Recorder->Joined(), "Sanity -20.00 0.800,Sanity 50.00 1.000 limit");
	// 100 - 150 would be -50; the maximum stops at 0. The fraction must then be a plain 0 and not
	// the result of a division by that maximum.
	Sanity->ModifyMaxSanity(-150.f);
	EXPECT_FLOAT_EQ(Sanity->GetMaxSanity(), 0.f);
	EXPECT_FLOAT_EQ(Sanity->GetSanityPercent(), 0.f) << "no maximum: no fraction";
}

// Which range a hit takes is decided by its exact type and by who dealt it, not by its amount.
TEST_F(FSpecialDamageTest, AHitTakesTheRangeOfItsKindFallingTheKillZoneOneAndSanityDamageNone)
{
	AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>();
	ASSERT_NE(Enemy, nullptr);
	// Equal ends leave the random pick no choice but -5. The other two results, -35 and -30, rest
	// on ranges this test does not set, so changing those defaults means changing the cases below.
	Sanity->ReceivedDamageSanityDelta = {-5.f, -5.f};
	struct FCase
	{
		const TCHAR* Name;
		TSubclassOf<UCorvainDamageType> Type;
		AActor* Source;
		AActor* InstigatorActor;
		float ExpectedDelta;
	};
	// The kill zone case also names the enemy as its source and still expects -30, so the damage
	// type is decided before the dealer. The sanity type expects 0 from this listener, because its
	// loss comes through the health component and would otherwise count twice.
	const FCase Cases[] = {
		{TEXT("dealt by an enemy"), nullptr, Enemy, nullptr, -35.f},
		{TEXT("instigated by an enemy through another source"), nullptr, Player, Enemy, -35.f},
		{TEXT("from nothing in particular"), nullptr, nullptr, nullptr, -5.f},
		{TEXT("falling out of the world"), UCorvainDamageTypeKillZ::StaticClass(), Enemy, nullptr, -30.f},
		{TEXT("of the sanity type (the health component's road)"), UCorvainDamageTypeSanity::StaticClass(), Enemy, nullptr, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		// Written straight to the field, so each case starts from 100 and its result can be read
		// as a difference from 100.
		Sanity->CurrentSanityValue = 100.f;
		FCorvainDamageEvent Event = MakeHit(1000.f, Case.Type);
		Event.DamageSource = Case.Source;
		Event.DamageInstigatorActor = Case.InstigatorActor;
		// Broadcasting the event runs its listeners without a call to TakeDamage, so the reaction
		// to the 1000 points is tested apart from the damage itself.
		Player->GetHealthComponent()->OnDamageTaken.Broadcast(Player, Event);
		EXPECT_FLOAT_EQ(Sanity->GetSanity() - 100.f, Case.ExpectedDelta) << Case.Name;
	}
}

TEST_F(FSpecialDamageTest, ReachingZeroBeginsANegativeStateAndTheMaximumAPositiveOne)
{
	// The state is put in place by hand, so the test can read the direction it is given. Sanity
	// goes 100, 0, 30, 90 and then, as 90 + 50 is held, 100; the direction turns at the two ends
	// and keeps its value between them.
	Sanity->CurrentSanityState = World->SpawnActor<ASanityState>();
	Sanity->ModifySanity(-100.f);
	EXPECT_EQ(Sanity->CurrentSanityState->StateDirection, -1.f);
	Sanity->ModifySanity(30.f);
	Sanity->ModifySanity(60.f);
	EXPECT_EQ(Sanity->CurrentSanityState->StateDirection, -1.f) << "no end crossed yet";
	Sanity->ModifySanity(50.f);
	EXPECT_EQ(Sanity->CurrentSanityState->StateDirection, 1.f);
	EXPECT_EQ(Recorder->Joined(), "Sanity -100.00 0.000 limit,Sanity 30.00 0.300,Sanity 60.00 0.900,Sanity 50.00 1.000 limit");
}

TEST_F(FSpecialDamageTest, ALowerMaximumClampsSilentlyAndResetsReportOrBlockLosses)
{
	Sanity->OnSanityMaxChanged.AddDynamic(Recorder, &UDamageTestRecorder::OnSanityMaxChanged);
	Sanity->ModifySanity(-20.f);
	// Sanity stands at 80 when the maximum falls to 60, so it is cut to 60. The log gains the
	// entry for the maximum and none for the lost 20.
	Sanity->SetMaxSanity(60.f);
	EXPECT_FLOAT_EQ(Sanity->GetSanity(), 60.f);
	EXPECT_EQ(Recorder->Joined(), "Sanity -20.00 0.800,SanityMax") << "clamped without a change announcement";
	Recorder->Calls.Empty();

	// Fractions are now taken of the maximum of 60: 60 - 20 = 40 gives 0.667. The immediate reset
	// then reports the remaining 40 as one loss.
	Sanity->ModifySanity(-20.f);
	Sanity->ResetSanity(true);
	EXPECT_FLOAT_EQ(Sanity->GetSanity(), 0.f);
	EXPECT_EQ(Recorder->Joined(), "Sanity -20.00 0.667,Sanity -40.00 0.000") << "an immediate reset is a plain change, no limit";
	Recorder->Calls.Empty();

	Sanity->ModifySanity(30.f);
	// Without the immediate flag the reset is merely started: the value stays at 30, the loss of
	// 10 is refused, and the tick does the rest. That is why the component's tick must be enabled
	// here.
	Sanity->ResetSanity(false);
	Sanity->ModifySanity(-10.f);
	EXPECT_FLOAT_EQ(Sanity->GetSanity(), 30.f) << "a running reset refuses losses";
	ASSERT_TRUE(Sanity->IsComponentTickEnabled());
	Sanity->TickComponent(1.f / 30.f, LEVELTICK_All, nullptr);
	EXPECT_FLOAT_EQ(Sanity->GetSanity(), 0.f) << "the next tick ends the reset at 0";
	EXPECT_FALSE(Sanity->IsResetSanityActive());
	// The component switches its own tick off once it has nothing left to do, so this is checked
	// after one more tick and not right after the reset has ended.
	Sanity->TickComponent(1.f / 30.f, LEVELTICK_All, nullptr);
	EXPECT_FALSE(Sanity->IsComponentTickEnabled());
}

TEST_F(FSpecialDamageTest, AHazardOfAListedClassChangesSanityAtItsFrequencyWhileItHolds)
{
	// Each entry holds an interval in seconds and a range of change. With 0.5 s and -2, sixteen
	// ticks of 0.1 s reach 0.5, 1.0 and 1.5 s: three changes, 100 - 6 = 94. The sixteenth tick
	// keeps the third change clear of rounding in the summed time. If the entry for AActor matched
	// its subclass too, -50 every 0.1 s would soon empty the sanity.
	Sanity->ImmobilizedSanityDelta.Add(TSoftClassPtr<UObject>(ASanityState::StaticClass()), {0.5f, {-2.f, -2.f}});
	Sanity->ImmobilizedSanityDelta.Add(TSoftClassPtr<UObject>(AActor::StaticClass()), {0.1f, {-50.f, -50.f}});
	AActor* Hazard = World->SpawnActor<ASanityState>();
	Player->OnImmobilizedStateChanged.Broadcast(Hazard, true);
	ASSERT_TRUE(Sanity->IsComponentTickEnabled());
	for (int32 Tick = 0; Tick < 16; ++Tick)
	{
		Sanity->TickComponent(0.1f, LEVELTICK_All, nullptr);
	}
	EXPECT_FLOAT_EQ(Sanity->GetSanity(), 94.f) << "three applications in 1.6 s; the parent class's entry does not match";
	Player->OnImmobilizedStateChanged.Broadcast(Hazard, false);
	Sanity->TickComponent(0.1f, LEVELTICK_All, nullptr);
	EXPECT_FALSE(Sanity->IsComponentTickEnabled()) << "released: the tick turns itself off";
}

TEST_F(FSpecialDamageTest, APersistentValueIsClampedAndAShortOrNonNumberBlockIsRefused)
{
	// Writes the raw bytes of one float, the layout SerializePersistentData reads back.
	const auto Block = [](float Value) {
		TArray<uint8> Bytes;
		FMemoryWriter Writer(Bytes);
		Writer << Value;
		return Bytes;
	};
	struct FCase
	{
		const TCHAR* Name;
		TArray<uint8> Bytes;
		float Expected;
	};
	// Infinity expects the old 70 and not 100, so a value that is not finite is refused before any
	// clamping, which would have turned it into the maximum. The short block has two of the four
	// bytes a float needs.
	const FCase Cases[] = {
		{TEXT("a value inside"), Block(40.f), 40.f},
		{TEXT("above the maximum"), Block(150.f), 100.f},
		{TEXT("no number"), Block(std::numeric_limits<float>::quiet_NaN()), 70.f},
		{TEXT("infinite"), Block(std::numeric_limits<float>::infinity()), 70.f},
		{TEXT("short"), {1, 2}, 70.f},
	};
	for (const FCase& Case : Cases)
	{
		// 70 differs from both accepted results, 40 and 100, so a refused block shows as an
		// unchanged value.
		Sanity->CurrentSanityValue = 70.f;
		FMemoryReader Reader(Case.Bytes);
		Sanity->SerializePersistentData(Reader);
		EXPECT_FLOAT_EQ(Sanity->GetSanity(), Case.Expected) << Case.Name;
	}
}

TEST_F(FSpecialDamageTest, CurseDamageGivesThePlayerOneRandomWeightedCurse)
{
	// A curse hit uses its amount just to tell whether there was damage: 0 gives nothing, while 1
	// is enough below.
	Hit(0.f, UCorvainDamageTypeCurse::StaticClass());
	EXPECT_TRUE(HeldCurses().IsEmpty()) << "no damage, no curse";
	ADamageTestCharacter* Other = SpawnCharacter(100.f, FVector(500.f, 0.f, 0.f));
	Hit(1.f, UCorvainDamageTypeCurse::StaticClass(), Other);
	EXPECT_EQ(Other->GetHealthComponent()->GetHealth(), 100.f) << "a curse hurts nobody";

	// Gloom and Dread are the two that can be drawn, so the first hit gives either, the second
	// must give the other, and the third finds nothing left and leaves the count at 2.
	Hit(1.f, UCorvainDamageTypeCurse::StaticClass());
	TArray<FName> Curses = HeldCurses();
	ASSERT_EQ(Curses.Num(), 1);
	EXPECT_TRUE(Curses[0] == TEXT("Gloom") || Curses[0] == TEXT("Dread")) << *Curses[0].ToString();
	Hit(1.f, UCorvainDamageTypeCurse::StaticClass());
	Curses = HeldCurses();
	// Which curse came first is random, so the names are sorted by their text before they are
	// compared with a fixed list.
	Curses.Sort(FNameLexicalLess());
	EXPECT_EQ(Curses, (TArray<FName>{TEXT("Dread"), TEXT("Gloom")})) << "a held curse is not drawn again";
	Hit(1.f, UCorvainDamageTypeCurse::StaticClass());
	EXPECT_EQ(HeldCurses().Num(), 2) << "the curses without weight are never drawn";
}

TEST_F(FSpecialDamageTest, APlayerFullOfCursesRefusesTheNextAndAnnouncesIt)
{
	const TSharedPtr<FAnalyticsProviderRecording> Provider = MakeShared<FAnalyticsProviderRecording>();
	FAnalytics::Get().SetDefaultConfiguredProvider(Provider);
	Player->Inventory->OnInventoryCursesFull.AddDynamic(Recorder, &UDamageTestRecorder::OnInventoryCursesFull);
	// The fractions show how the position is reported: 10.4 becomes 10 and -20.6 becomes -21, so
	// coordinates are rounded to the nearest whole number; cutting them off would give -20.
	Player->SetActorLocation(FVector(10.4f, -20.6f, 30.f));
	UMetaModifierOwnerComponent* Owner = Player->GetMetaModifierOwner();
	// Spawning by name ignores the weight, so curses that are not drawn can fill the places.
	// Unweighted, Negative, Spite and Gloom make four, and Trial is not counted. Dread is then the
	// one curse left to draw, which makes the random hit below predictable.
	for (const TCHAR* Name : {TEXT("Trial"), TEXT("Unweighted"), TEXT("Negative"), TEXT("Spite"), TEXT("Gloom")})
	{
		Owner->SpawnMetaModifier(Name);
		ASSERT_NE(Owner->GetMetaModifier(Name), nullptr) << Name << ": the challenge curse is not counted, four curses fit";
	}
	EXPECT_TRUE(Provider->FindEvents(TEXT("malfunction_overflow")).IsEmpty());

	Hit(1.f, UCorvainDamageTypeCurse::StaticClass());
	EXPECT_EQ(Owner->GetMetaModifier(TEXT("Dread")), nullptr) << "the one curse left to draw would be a fifth";
	EXPECT_EQ(Recorder->Joined(), "CursesFull");
	const TArray<const FAnalyticsProviderRecording::FRecordedEvent*> Overflows = Provider->FindEvents(TEXT("malfunction_overflow"));
	ASSERT_EQ(Overflows.Num(), 1);
	const TArray<FAnalyticsEventAttribute>& Attributes = Overflows[0]->Attributes;
	// The first three attributes are checked by position, so their order matters; further ones may
	// follow them.
	ASSERT_GE(Attributes.Num(), 3);
	EXPECT_EQ(Attributes[0].AttrName, TEXT("level"));
	EXPECT_EQ(Attributes[1].AttrName, TEXT("{}:level_pos"));
	EXPECT_EQ(Attributes[2].AttrName, TEXT("{}:world_pos"));
	EXPECT_EQ(Attributes[2].AttrValueString, TEXT("\"float:x\":10,\"float:y\":-21,\"float:z\":30"));

	Owner->SpawnMetaModifier(TEXT("Lucky"));
	EXPECT_NE(Owner->GetMetaModifier(TEXT("Lucky")), nullptr) << "only curses are counted against the player";
	EXPECT_EQ(Recorder->Calls.Num(), 1);
	// The analytics provider is shared by the whole process, so the default is put back for the
	// tests that run afterwards.
	FAnalytics::Get().ResetDefaultConfiguredProvider();
}

TEST_F(FSpecialDamageTest, ACurseRemoverAbsorbsCursesUntilItsActivationsAreUsed)
{
	const TSharedPtr<FAnalyticsProviderRecording> Provider = MakeShared<FAnalyticsProviderRecording>();
	FAnalytics::Get().SetDefaultConfiguredProvider(Provider);
	Player->Inventory->OnInventoryCursesFull.AddDynamic(Recorder, &UDamageTestRecorder::OnInventoryCursesFull);
	UMetaModifierComponent* Remover = AddModifier(1.f);
	// Set after the modifier was attached and still effective, so the flag and the count are read
	// when a curse arrives and not when the modifier connects. The loss multiplier of 1 keeps it
	// neutral otherwise.
	Remover->bRemoveCurses = true;
	Remover->ActivationsUntilRemoved = 2;
	UMetaModifierOwnerComponent* Owner = Player->GetMetaModifierOwner();

	Owner->SpawnMetaModifier(TEXT("Gloom"));
	EXPECT_EQ(Owner->GetMetaModifier(TEXT("Gloom")), nullptr);
	EXPECT_EQ(Remover->ActivationsUntilRemoved, 1);
	Hit(1.f, UCorvainDamageTypeCurse::StaticClass());
	EXPECT_TRUE(HeldCurses().IsEmpty()) << "a drawn curse is absorbed the same way";
	EXPECT_EQ(Remover->ActivationsUntilRemoved, 0);
	EXPECT_TRUE(IsValid(Remover)) << "the spent remover goes on the next frame";
	Step();
	EXPECT_FALSE(IsValid(Remover));

	// With the remover gone, the same curse that was absorbed at first now stays.
	Owner->SpawnMetaModifier(TEXT("Gloom"));
	EXPECT_NE(Owner->GetMetaModifier(TEXT("Gloom")), nullptr);
	EXPECT_TRUE(Recorder->Calls.IsEmpty()) << "an absorbed curse is not an overflow";
	EXPECT_TRUE(Provider->FindEvents(TEXT("malfunction_overflow")).IsEmpty());
	FAnalytics::Get().ResetDefaultConfiguredProvider();
}

TEST(MetaModifierDraws, WeightsDecideHowOftenEachCurseIsDrawn)
{
	// The draw on its own: many fresh owners, each drawing once.
	ASSERT_TRUE(LoadTestItemDefinitions(TEXT("SpecialDamageDraws"), CurseArtefacts));
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("DrawTestMap"));
	World->InitializeActorsForPlay(FURL());
	World->BeginPlay();
	// A fixed seed makes the 400 draws the same in every run, so the tolerance below cannot fail
	// now and then by chance.
	FMath::RandInit(7);
	int32 Dread = 0;
	constexpr int32 Draws = 400;
	for (int32 Draw = 0; Draw < Draws; ++Draw)
	{
		// Each draw needs a new owner, because a held curse is not drawn again: a second draw on
		// the same one would be forced to give the other curse.
		ADamageTestCharacter* Character = World->SpawnActor<ADamageTestCharacter>();
		Character->GetMetaModifierOwner()->SpawnRandomMetaModifier(EMetaModifierType::Curse);
		TArray<UMetaModifierBaseComponent*> Held = Character->GetMetaModifierOwner()->GetMetaModifiers();
		ASSERT_EQ(Held.Num(), 1);
		Dread += Held[0]->CodeName == TEXT("Dread") ? 1 : 0;
		Character->Destroy();
	}
	// Dread has weight 3 of 1 + 3, so 300 of 400 are expected, and 260 to 340 pass. Drawing evenly
	// would give about 200, far outside.
	EXPECT_NEAR(Dread, Draws * 3 / 4, Draws / 10) << "3 of 4 by weight";
	// The world and its characters are collected before the definitions are reset, so the drawn
	// modifiers do not outlive the table they came from.
	World->DestroyWorld(false);
	CollectGarbage(RF_NoFlags);
	ResetTestItemDefinitions();
}
