/*
 * Tests what happens when a player's health runs out: the actors marked busy, the pass that asks
 * death handlers to revive or take the death, and the choice and linking of an extra life.
 * Handlers write their answers into one log shared through the fixture, so the order of asking can
 * be compared as a list of strings. Kill starts a pass with a single fatal hit. The extra-life
 * tests bypass damage and call the selection and the object search directly.
 */
#include "Game/Components/DeathSystemComponent.h"
#include "Game/Components/ExtraLifeComponent.h"
#include "Game/Components/ExtraLifeObjectComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Enemies/EnemyBase.h"
#include "Player/DeathHandlerTestSupport.h"
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"
#include "RespawnTestTypes.h"

namespace
{
	class FDeathSystemTest : public FPlayerWorldTest
	{
	protected:
		UDeathTestHandler* AddHandler(AActor* Owner, const TCHAR* Tag, int32 Priority, bool bTakeDeath = false)
		{
			UDeathTestHandler* Handler = AddDeathHandler<UDeathTestHandler>(Owner);
			Handler->Tag = Tag;
			Handler->HandlerPriority = Priority;
			Handler->bTakeDeath = bTakeDeath;
			// Every handler writes to the fixture's one log, which is what makes the order across
			// different owners visible.
			Handler->Log = &Log;
			return Handler;
		}

		// A fatal hit on Victim dealt by Source (by a bystander without handlers for null).
		void Kill(APlayerTestCharacter* Victim, AActor* Source)
		{
			// A plain actor stands in as the source, so that no handler on the killer's side joins
			// the pass.
			if (Source == nullptr)
			{
				Source = World->SpawnActor<AActor>();
			}
			FCorvainDamageDescriptor Hit;
			Hit.Damage = 100000.f;
			// Invulnerability and the last chance could both keep the victim alive; with them off,
			// one hit takes health to zero.
			Victim->GetHealthComponent()->InvulnerabilityTime = -1.f;
			Victim->GetHealthComponent()->bHasLastChance = false;
			UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(Victim, Source, Hit);
		}

		TArray<FString> Log;
	};

	class FExtraLifeObjectTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Player = HostCharacter();
			ExtraLife = Player->ExtraLifeComponent;
			Modifier = NewObject<UMetaModifierComponent>(Player);
			Modifier->RegisterComponent();
			// The tests vary this Guid by one word or repeat it, to tell a near miss from a match.
			Modifier->ExtraLifeGuid = FGuid(1, 2, 3, 4);
			Modifier->bExtraLifeObjectComponentRequired = true;
			// The modifier is not yet handed to the extra-life component; each test sets
			// MetaModifierComp itself, since null is one of the cases.
			ExtraLife->ReviveActor = Player;
		}

		// A placed staging object with Guid; its owner begins play unless deferred.
		UExtraLifeObjectComponent* PlaceObject(const FGuid& Guid, bool bDeferOwner = false)
		{
			FActorSpawnParameters Params;
			Params.bDeferConstruction = bDeferOwner;
			AActor* Owner = World->SpawnActor<AActor>(Params);
			UExtraLifeObjectComponent* Object = NewObject<UExtraLifeObjectComponent>(Owner);
			// The Guid is set before registration, so the object already carries it when it begins
			// play.
			Object->Guid = Guid;
			Object->RegisterComponent();
			return Object;
		}

		APlayerTestCharacter* Player = nullptr;
		UExtraLifeComponent* ExtraLife = nullptr;
		UMetaModifierComponent* Modifier = nullptr;
	};
}

TEST_F(FDeathSystemTest, TheBusySetHoldsAnActorOnceAndNeverOneBeingDestroyed)
{
	APlayerTestCharacter* Player = HostCharacter();
	UDeathSystemComponent* Death = UDeathSystemComponent::Get(Player);
	ASSERT_NE(Death, nullptr) << "every player has one";
	EXPECT_FALSE(Death->IsActorBusy(nullptr));
	Death->SetActorBusy(Player, true);
	// A repeated mark must not count up: the set stays at one entry, and a single removal below
	// clears it.
	Death->SetActorBusy(Player, true);
	EXPECT_EQ(Death->BusyActors.Num(), 1);
	EXPECT_TRUE(Death->IsActorBusy(Player));
	Death->SetActorBusy(Player, false);
	EXPECT_FALSE(Death->IsActorBusy(Player)) << "one removal takes it out";
	Death->SetActorBusy(Player, false);

	APlayerTestCharacter* Leaving = SpawnCharacter();
	Death->SetActorBusy(Leaving, true);
	Leaving->Destroy();
	// The destroyed actor is still stored, as the count of 1 below shows, but the query answers
	// false and a removal leaves the set untouched.
	EXPECT_FALSE(Death->IsActorBusy(Leaving)) << "a destroyed actor is never busy";
	Death->SetActorBusy(Leaving, false);
	EXPECT_EQ(Death->BusyActors.Num(), 1) << "nor taken out";
	Death->SetActorBusy(nullptr, true);
	EXPECT_EQ(Death->BusyActors.Num(), 1);

	int32 Completed = 0;
	Death->OnReviveCompleted.AddLambda([&] { ++Completed; });
	Death->ReviveCompleted();
	EXPECT_EQ(Completed, 1);
}

TEST_F(FExtraLifeObjectTest, NoPendingModifierOrNoObjectNeededAnswersAtOnce)
{
	ExtraLife->MetaModifierComp = nullptr;
	EXPECT_FALSE(ExtraLife->FindExtraLifeObject());

	UExtraLifeObjectComponent* Earlier = PlaceObject(FGuid(9, 9, 9, 9));
	ExtraLife->ExtraLifeObjectComp = Earlier;
	ExtraLife->MetaModifierComp = Modifier;
	// With no object required, the search succeeds at once and leaves the earlier link as it was,
	// without writing the modifier into that object.
	Modifier->bExtraLifeObjectComponentRequired = false;
	EXPECT_TRUE(ExtraLife->FindExtraLifeObject());
	EXPECT_EQ(ExtraLife->ExtraLifeObjectComp, Earlier) << "nothing linked";
	EXPECT_EQ(Earlier->MetaModifierComp, nullptr);
}

TEST_F(FExtraLifeObjectTest, OnlyTheFirstBegunObjectWithTheModifiersGuidIsLinkedAndPrepared)
{
	ExtraLife->MetaModifierComp = Modifier;
	PlaceObject(FGuid(1, 2, 3, 5));
	EXPECT_FALSE(ExtraLife->FindExtraLifeObject()) << "one word differs";
	EXPECT_EQ(ExtraLife->ExtraLifeObjectComp, nullptr);

	// The Guid matches, but a deferred owner has not begun play, so the search must pass over it
	// until FinishSpawning runs.
	UExtraLifeObjectComponent* Waiting = PlaceObject(Modifier->ExtraLifeGuid, true);
	EXPECT_FALSE(ExtraLife->FindExtraLifeObject()) << "its owner has not begun play";
	Waiting->GetOwner()->FinishSpawning(FTransform::Identity);
	UExtraLifeObjectComponent* Twin = PlaceObject(Modifier->ExtraLifeGuid);

	URespawnTestListener* Listener = NewObject<URespawnTestListener>();
	for (UExtraLifeObjectComponent* Object : {Waiting, Twin})
	{
		// Both twins report to the same listener, because the test does not fix which of them the
		// search finds first.
		Object->OnPrepareExtraLife.AddDynamic(Listener, &URespawnTestListener::HandlePrepare);
	}
	ASSERT_TRUE(ExtraLife->FindExtraLifeObject());
	ASSERT_EQ(Listener->Prepared.Num(), 1) << "one of the two twins";
	// The linked twin is taken from the event, and the remaining checks follow from it, including
	// that the other one stays unlinked.
	UExtraLifeObjectComponent* Linked = Listener->Prepared[0];
	EXPECT_EQ(ExtraLife->ExtraLifeObjectComp, Linked);
	EXPECT_EQ(Linked->MetaModifierComp, Modifier);
	EXPECT_EQ(Linked->ReviveActor, Player);
	EXPECT_EQ((Linked == Waiting ? Twin : Waiting)->MetaModifierComp, nullptr);
}

// Who is asked, in which order: the killer's handlers (only when they name the victim's class),
// then the victim's own by priority; the first to take the death ends the pass.
TEST_F(FDeathSystemTest, APassAsksTheKillerAndTheOwnerByPriorityUntilOneTakesIt)
{
	enum class ESource : uint8 { None, Self, Killer };
	struct FCase
	{
		// Expected lists the questions in order. The revive round comes first and goes through
		// everyone, as no handler here takes it; the death round then stops at A, so B is not
		// asked about the death.
		const TCHAR* Name;
		ESource Source;
		TArray<TSubclassOf<AActor>> KillerClasses;
		bool bInactiveOwnHandler;
		TArray<FString> Expected;
	};
	const TArray<FCase> Cases = {
		{TEXT("10 before 5, 5 never asked the death"), ESource::None, {}, false, {TEXT("A revive"), TEXT("B revive"), TEXT("A death")}},
		{TEXT("an inactive handler is skipped"), ESource::None, {}, true, {TEXT("A revive"), TEXT("B revive"), TEXT("A death")}},
		{TEXT("self damage asks the own handlers once"), ESource::Self, {}, false, {TEXT("A revive"), TEXT("B revive"), TEXT("A death")}},
		{TEXT("a killer's handler without classes takes no part"), ESource::Killer, {}, false, {TEXT("A revive"), TEXT("B revive"), TEXT("A death")}},
		{TEXT("nor one naming another class"), ESource::Killer, {AEnemyBase::StaticClass()}, false, {TEXT("A revive"), TEXT("B revive"), TEXT("A death")}},
		{TEXT("one naming the victim's base class goes first"), ESource::Killer, {APlayerCharacter::StaticClass()}, false,
			{TEXT("K revive"), TEXT("A revive"), TEXT("B revive"), TEXT("K death"), TEXT("A death")}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Log.Reset();
		// New characters for each case keep the handlers of the previous one out of the pass.
		APlayerTestCharacter* Victim = SpawnCharacter(FVector(0.f, 0.f, 500.f));
		APlayerTestCharacter* Killer = SpawnCharacter(FVector(400.f, 0.f, 500.f));
		AddHandler(Victim, TEXT("B"), 5);
		AddHandler(Victim, TEXT("A"), 10, true);
		if (Case.bInactiveOwnHandler)
		{
			// At priority 20 and taking deaths, this handler would lead the log and end the death
			// round if it were asked while inactive.
			AddHandler(Victim, TEXT("I"), 20, true)->Deactivate();
		}
		// K takes neither question, so when it takes part the pass still goes on to the victim's
		// own handlers. Its priority of 50 gives it no place without a matching class.
		UDeathTestHandler* OnKiller = AddHandler(Killer, TEXT("K"), 50);
		OnKiller->HandleClasses = Case.KillerClasses;
		Kill(Victim, Case.Source == ESource::Self ? Victim : Case.Source == ESource::Killer ? Killer : nullptr);
		EXPECT_EQ(Log, Case.Expected);
		EXPECT_FALSE(Victim->GetHealthComponent()->IsAlive());
	}
}

TEST_F(FDeathSystemTest, ATakenReviveCancelsTheDeathAndLeavesHealthAtZero)
{
	APlayerTestCharacter* Victim = SpawnCharacter(FVector(0.f, 0.f, 500.f));
	AddHandler(Victim, TEXT("Low"), 1, true);
	// Priority 10 puts R before Low. Because R takes the revive, Low is asked nothing and there is
	// no death round.
	AddHandler(Victim, TEXT("R"), 10)->bTakeRevive = true;
	URespawnTestListener* Listener = NewObject<URespawnTestListener>();
	Victim->GetHealthComponent()->OnDeath.AddDynamic(Listener, &URespawnTestListener::HandleDeath);
	Kill(Victim, nullptr);
	EXPECT_EQ(Log, TArray<FString>({TEXT("R revive")}));
	EXPECT_EQ(Listener->Deaths, 0);
	EXPECT_FLOAT_EQ(Victim->GetHealthComponent()->GetHealth(), 0.f) << "bringing it back is the handler's task";
}

// A handler whose answer kills another character (whose death system the first one's owner is
// registered with, so the same handler is asked there too): the first pass goes on as it began.
TEST_F(FDeathSystemTest, ADeathCausedMidPassLeavesThePassItInterruptedWhole)
{
	APlayerTestCharacter* Victim = SpawnCharacter(FVector(0.f, 0.f, 500.f));
	APlayerTestCharacter* Other = SpawnCharacter(FVector(800.f, 0.f, 500.f));
	UDeathTestHandler* First = AddHandler(Victim, TEXT("A"), 10);
	// Naming the player class lets A answer for another character too; B names none and stays out
	// of the pass for Other.
	First->HandleClasses = {APlayerCharacter::StaticClass()};
	AddHandler(Victim, TEXT("B"), 5, true);
	AddHandler(Other, TEXT("O"), 1, true);
	UDeathSystemComponent::Get(Other)->RegisterActor(Victim);
	UDeathSystemComponent::Get(Other)->RegisterActor(Victim);
	EXPECT_EQ(UDeathSystemComponent::Get(Other)->HandlerActors.Num(), 1) << "registered once";
	// Runs inside the answer, so the pass for Other starts and finishes while the one for Victim
	// is still in its revive round.
	First->OnAsked = [&] { Kill(Other, nullptr); };
	Kill(Victim, nullptr);
	// The first entry belongs to the pass for Victim. The next four are the whole nested pass for
	// Other, from A's revive to O's death; the last three finish the outer pass with B's revive,
	// A's death and B's death.
	const TArray<FString> Expected = {TEXT("A revive"), TEXT("A revive"), TEXT("O revive"), TEXT("A death"), TEXT("O death"), TEXT("B revive"), TEXT("A death"),
		TEXT("B death")};
	EXPECT_EQ(Log, Expected);

	UDeathSystemComponent::Get(Other)->UnregisterActor(Victim);
	EXPECT_TRUE(UDeathSystemComponent::Get(Other)->HandlerActors.IsEmpty());
}

namespace
{
	class FExtraLifeSelectionTest : public FPlayerWorldTest
	{
	protected:
		// A life qualifies through its count of lives or through its chance; the tests pass zero
		// for the one they leave out.
		UMetaModifierComponent* AddLife(int32 Lives, float Probability, int32 Priority)
		{
			APlayerTestCharacter* Player = HostCharacter();
			UMetaModifierComponent* Life = NewObject<UMetaModifierComponent>(Player);
			Life->ExtraLives = Lives;
			Life->ExtraLifeProbability = Probability;
			Life->ExtraLifePriority = Priority;
			Life->RegisterComponent();
			Player->GetMetaModifierConnection()->AddMetaModifier(Life);
			return Life;
		}
	};
}

TEST_F(FExtraLifeSelectionTest, TheHighestPriorityQualifyingLifeIsChosenAndChancesRollEachTime)
{
	UExtraLifeComponent* ExtraLife = HostCharacter()->ExtraLifeComponent;
	EXPECT_EQ(ExtraLife->SelectExtraLifeMetaModifier(), nullptr) << "no modifier";
	// The highest priority, yet with no lives and no chance, so it must lose to the priority 5
	// life.
	UMetaModifierComponent* Spent = AddLife(0, 0.f, 9);
	AddLife(1, 0.f, 1);
	UMetaModifierComponent* Five = AddLife(1, 0.f, 5);
	EXPECT_EQ(ExtraLife->SelectExtraLifeMetaModifier(), Five) << "a modifier with neither lives nor chance never qualifies";
	ExtraLife->Deactivate();
	EXPECT_EQ(ExtraLife->SelectExtraLifeMetaModifier(), nullptr) << "inactive";
	ExtraLife->Activate();

	// With a chance of its own it can now win by priority, but only in the draws where the roll
	// succeeds.
	Spent->ExtraLifeProbability = 0.25f;
	// A fixed seed makes the 400 draws repeatable. A quarter of them is 100 with a standard
	// deviation of about 8.7, so the tolerance of 30 is wide.
	FMath::RandInit(120);
	int32 Chosen = 0;
	for (int32 Draw = 0; Draw < 400; ++Draw)
	{
		Chosen += ExtraLife->SelectExtraLifeMetaModifier() == Spent ? 1 : 0;
	}
	EXPECT_NEAR(Chosen, 100, 30) << "about a quarter of the selections";
}
