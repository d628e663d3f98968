// Progression keys and locks: the flag opens and shuts the governed group, the gathering reaches
// each actor once, lockables keep the interactables' disable counts balanced, and the pooled lock
// meshes copy the group's meshes while locked.
#include "ActorControllerComponent.h"
#include "Components/SceneComponent.h"
#include "Components/StaticMeshComponent.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "Game/Progression/ProgressionKeyComponent.h"
#include "Game/Progression/ProgressionLockComponent.h"
#include "Game/Progression/ProgressionLockSettings.h"
#include "Game/Progression/ProgressionLockableComponent.h"
#include "GameFramework/Actor.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "ZRNActorActivatorComponent.h"
#include "Engine/StaticMesh.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"

namespace
{
	// Builds small actors by hand, puts progression locks, lockables and keys on them, and checks
	// how they react to flags in the save game. The usual path is to set or clear the flag,
	// register the component so that its begin play reads it, then change the flag and look at the
	// result straight away. The save game is the shared state, so a test that relies on a flag
	// first brings it to a known value. Groups of several actors come from a gatherer bound to a
	// lockable, and it has to be bound before the lock collects its group.
	const FName LockFlag(TEXT("ProgressionTestLock"));

	class FProgressionLockTest : public FPickupWorldTest
	{
	protected:
		// A plain actor at Where with Meshes static mesh components under its root.
		AActor* SpawnProp(const FVector& Where, int32 Meshes = 0)
		{
			AActor* Actor = World->SpawnActor<AActor>(AActor::StaticClass(), FTransform(Where));
			USceneComponent* Root = NewObject<USceneComponent>(Actor, TEXT("Root"));
			Actor->SetRootComponent(Root);
			Root->RegisterComponent();
			// A plain AActor is spawned without a root component and so has nowhere to keep the
			// spawn transform; the location has to be set again once the root exists.
			Actor->SetActorLocation(Where);
			for (int32 Index = 0; Index < Meshes; ++Index)
			{
				UStaticMeshComponent* Mesh = NewObject<UStaticMeshComponent>(Actor);
				Mesh->SetupAttachment(Root);
				// Offsets of 10, 20, 30 and so on give each mesh its own place: on an actor at x =
				// 100 the third stands at x = 130, which lets a test tell the copies apart.
				Mesh->SetRelativeLocation(FVector(10.f * (Index + 1), 0.f, 0.f));
				Mesh->RegisterComponent();
			}
			return Actor;
		}

		// A lock on its own actor, governing Main; begins play when registered.
		UProgressionLockComponent* MakeLock(AActor* Main, FName Flag = LockFlag)
		{
			AActor* LockActor = SpawnProp(FVector(0.f, 0.f, 500.f));
			UProgressionLockComponent* Lock = NewObject<UProgressionLockComponent>(LockActor);
			Lock->PersistentFlag = Flag;
			Lock->MainProgressionActor = Main;
			// Registered last, because begin play reads the flag and the main actor assigned
			// above.
			Lock->RegisterComponent();
			return Lock;
		}

		UCorvainSaveGame* SaveGame() const { return UCorvainGameplayStatics::GetSaveGame(World); }

		// Entries that are not in use stay in the pool hidden, so the array's length alone does
		// not tell how many copies are shown.
		static int32 VisibleCount(const TArray<UStaticMeshComponent*>& Pool)
		{
			return Pool.FilterByPredicate([](const UStaticMeshComponent* Mesh) { return Mesh->IsVisible(); }).Num();
		}
	};
}

TEST_F(FProgressionLockTest, TheFlagOpensTheGroupAndClearingItShutsItAgain)
{
	SaveGame()->ClearFlag(LockFlag);
	AActor* Door = SpawnProp(FVector(300.f, 0.f, 0.f));
	UProgressionLockComponent* Lock = MakeLock(Door);
	ASSERT_FALSE(Lock->IsActive());
	EXPECT_TRUE(Door->IsHidden()) << "no controller or activator: the actor's own hidden flag";
	UProgressionLockableComponent* Lockable = Door->FindComponentByClass<UProgressionLockableComponent>();
	ASSERT_NE(Lockable, nullptr) << "made on the governed actor";
	EXPECT_EQ(Lockable->GetLock(), Lock);

	SaveGame()->SetFlag(TEXT("SomethingElse"));
	EXPECT_FALSE(Lock->IsActive()) << "another flag re-evaluates without changing the lock";
	EXPECT_TRUE(Door->IsHidden());

	SaveGame()->SetFlag(LockFlag);
	EXPECT_TRUE(Lock->IsActive());
	EXPECT_FALSE(Door->IsHidden());
	SaveGame()->ClearFlag(LockFlag);
	EXPECT_FALSE(Lock->IsActive());
	EXPECT_TRUE(Door->IsHidden());
}

TEST_F(FProgressionLockTest, AnActorControllerHidesTheGroupInGameUnderTheLocksTag)
{
	SaveGame()->ClearFlag(LockFlag);
	AActor* Door = SpawnProp(FVector(300.f, 0.f, 0.f), 1);
	UActorControllerComponent* Controller = NewObject<UActorControllerComponent>(Door);
	// The controller is in place before the lock begins play, so the lock can hide the door
	// through a tagged vote instead of the actor's own hidden flag.
	Controller->RegisterComponent();
	// Hidden votes add up by tag: with the lock there are two, taking "Cutscene" away leaves one,
	// and the door shows only when the flag removes the last.
	Controller->ModifyHiddenInGameByTag(TEXT("Cutscene"), true);
	MakeLock(Door);
	EXPECT_TRUE(Door->IsHidden());
	Controller->ModifyHiddenInGameByTag(TEXT("Cutscene"), false);
	EXPECT_TRUE(Door->IsHidden()) << "the lock's own vote keeps it hidden";
	SaveGame()->SetFlag(LockFlag);
	EXPECT_FALSE(Door->IsHidden());
	SaveGame()->ClearFlag(LockFlag);
	EXPECT_TRUE(Door->IsHidden());
}

TEST_F(FProgressionLockTest, ALockWithoutAFlagTouchesNothingUntilToldAndOpensWhenActivated)
{
	AActor* Door = SpawnProp(FVector(300.f, 0.f, 0.f));
	// Added by hand so that the test has a lockable to ask: a lock without a flag has not attached
	// itself to it at begin play.
	UProgressionLockableComponent* Lockable = NewObject<UProgressionLockableComponent>(Door);
	Lockable->RegisterComponent();
	UProgressionLockComponent* Lock = MakeLock(Door, NAME_None);
	SaveGame()->SetFlag(TEXT("SomethingElse"));
	EXPECT_FALSE(Door->IsHidden()) << "no flag: begin play and flag changes leave the group";
	EXPECT_EQ(Lockable->GetLock(), nullptr);

	Lockable->LockComponent = Lock;
	// Assigning the field does nothing by itself; the refresh makes the lockable take over the
	// state of its lock, which is still inactive.
	Lockable->RefreshLock();
	EXPECT_TRUE(Door->IsHidden()) << "the inactive lock locks its group";
	Lock->Activate(false);
	EXPECT_FALSE(Door->IsHidden());
}

TEST_F(FProgressionLockTest, TheGatheringReachesEachActorOnceInOrderOfDiscovery)
{
	AActor* Start = SpawnProp(FVector(100.f, 0.f, 0.f));
	AActor* Second = SpawnProp(FVector(200.f, 0.f, 0.f));
	AActor* Third = SpawnProp(FVector(300.f, 0.f, 0.f));
	UProgressionLockComponent* Lock = MakeLock(nullptr, NAME_None);
	UProgressionLockableComponent* Lockable = NewObject<UProgressionLockableComponent>(Start);
	Lockable->RegisterComponent();
	UPickupTestGatherer* Gatherer = NewObject<UPickupTestGatherer>(GetTransientPackage());
	// A dynamic delegate holds its listener weakly, so without the root set the gatherer could be
	// collected while still bound.
	Gatherer->AddToRoot();
	// The five entries hold a repeat, the start actor itself and a null. The start actor comes
	// first in the group, and only Second and Third are added to it.
	Gatherer->Adds = {Second, Second, Start, nullptr, Third};
	Lockable->OnGatherProgressionActors.AddDynamic(Gatherer, &UPickupTestGatherer::Gather);
	TArray<AActor*> Group;
	Lock->GatherProgressionActors(Start, Group);
	EXPECT_EQ(Group, (TArray<AActor*>{Start, Second, Third}));
	Gatherer->RemoveFromRoot();
}

TEST_F(FProgressionLockTest, LockingAddsOneTemporaryDisableToEachInteractableAndUnlockingTakesOneAway)
{
	AActor* Chest = SpawnProp(FVector(300.f, 0.f, 0.f));
	UInteractableComponent* Interactable = NewObject<UInteractableComponent>(Chest);
	Interactable->SetupAttachment(Chest->GetRootComponent());
	Interactable->RegisterComponent();
	UInteractableSphereComponent* Sphere = NewObject<UInteractableSphereComponent>(Chest);
	Sphere->SetupAttachment(Chest->GetRootComponent());
	Sphere->RegisterComponent();
	// Someone else's disable stays after a lock and an unlock.
	Interactable->RequestTemporaryDisable();
	Sphere->RequestTemporaryDisable();

	UProgressionLockableComponent* Lockable = NewObject<UProgressionLockableComponent>(Chest);
	Lockable->RegisterComponent();
	ASSERT_TRUE(Lockable->IsActive());
	EXPECT_FALSE(Lockable->IsLockInitialized()) << "first told open: the actor is not touched";
	// The repeated Deactivate must not count again. With the other holder's request the count goes
	// 1, 2, 2, and Activate brings it back to 1, so the single cancel below reaches 0. Had the
	// second call counted, one disable would be left over.
	Lockable->Deactivate();
	Lockable->Deactivate();
	Lockable->Activate(false);
	EXPECT_TRUE(Interactable->IsTemporaryDisabled());
	EXPECT_TRUE(Sphere->IsTemporaryDisabled());
	Interactable->RequestTemporaryDisableCancel();
	Sphere->RequestTemporaryDisableCancel();
	EXPECT_FALSE(Interactable->IsTemporaryDisabled()) << "one disable in, one out";
	EXPECT_FALSE(Sphere->IsTemporaryDisabled());

	// Leaving play while locked gives the actor back.
	Lockable->Deactivate();
	EXPECT_TRUE(Chest->IsHidden());
	// Destroying the component ends its play while it still holds the lock, so it has to take back
	// both the hiding and its own disable; nobody would be left to do so later.
	Lockable->DestroyComponent();
	EXPECT_FALSE(Chest->IsHidden());
	EXPECT_FALSE(Interactable->IsTemporaryDisabled());
}

TEST_F(FProgressionLockTest, LockMeshesArePooledCopiesOfTheGroupsMeshes)
{
	SaveGame()->ClearFlag(LockFlag);
	AActor* First = SpawnProp(FVector(100.f, 0.f, 0.f), 3);
	AActor* Second = SpawnProp(FVector(200.f, 50.f, 0.f), 2);
	UProgressionLockComponent* Lock = MakeLock(nullptr);
	UProgressionLockableComponent* Lockable = NewObject<UProgressionLockableComponent>(First);
	Lockable->RegisterComponent();
	UPickupTestGatherer* Gatherer = NewObject<UPickupTestGatherer>(GetTransientPackage());
	Gatherer->AddToRoot();
	Gatherer->Adds = {Second};
	Lockable->OnGatherProgressionActors.AddDynamic(Gatherer, &UPickupTestGatherer::Gather);
	// Gathers the group and draws the copies within this call, so the gatherer must already be
	// bound. Three meshes of First and two of Second make five pool entries.
	Lock->SetMainProgressionActor(First);

	const TArray<UStaticMeshComponent*>& Pool = Lock->GetStaticLockMeshes();
	ASSERT_EQ(Pool.Num(), 5);
	EXPECT_EQ(VisibleCount(Pool), 5);
	// 0-2 copy the first actor's meshes, 3-4 the second's, where they stand.
	EXPECT_TRUE(Pool[0]->GetComponentLocation().Equals(FVector(110.f, 0.f, 0.f)));
	EXPECT_TRUE(Pool[2]->GetComponentLocation().Equals(FVector(130.f, 0.f, 0.f)));
	EXPECT_TRUE(Pool[3]->GetComponentLocation().Equals(FVector(210.f, 50.f, 0.f)));
	EXPECT_TRUE(Pool[4]->GetComponentLocation().Equals(FVector(220.f, 50.f, 0.f)));
	// A copy stands exactly where the original does, so it must not block or overlap anything
	// there.
	EXPECT_EQ(Pool[0]->GetCollisionProfileName(), FName(TEXT("NoCollision")));

	// A new main actor of one mesh: the old group is released, entry 0 reused, 1-4 hidden.
	AActor* Single = SpawnProp(FVector(400.f, 0.f, 0.f), 1);
	Lock->SetMainProgressionActor(Single);
	EXPECT_FALSE(First->IsHidden());
	EXPECT_FALSE(Second->IsHidden());
	ASSERT_EQ(Pool.Num(), 5) << "pools only grow";
	EXPECT_EQ(VisibleCount(Pool), 1);
	EXPECT_TRUE(Pool[0]->IsVisible());
	EXPECT_TRUE(Pool[0]->GetComponentLocation().Equals(FVector(410.f, 0.f, 0.f)));

	// The main actor's end of play leaves no group: every lock mesh hidden.
	Single->Destroy();
	EXPECT_EQ(VisibleCount(Pool), 0);
	EXPECT_EQ(Lock->MainProgressionActor, nullptr);
	Gatherer->RemoveFromRoot();
}

TEST_F(FProgressionLockTest, TheLockMaterialIsMadeOnceAndItsSettingsAskedForTheLocksFlag)
{
	SaveGame()->ClearFlag(LockFlag);
	// A listed flag gives its own colour whether locked or not; an unlisted one falls back to red
	// when locked and green when open.
	const struct
	{
		FName Flag;
		bool bLocked;
		FLinearColor Expected;
	} Cases[] = {
		{TEXT("Listed"), true, FLinearColor(0.2f, 0.3f, 0.4f, 1.f)},
		{TEXT("Listed"), false, FLinearColor(0.2f, 0.3f, 0.4f, 1.f)},
		{TEXT("Unlisted"), true, FLinearColor(1.f, 0.f, 0.f, 1.f)},
		{TEXT("Unlisted"), false, FLinearColor(0.f, 1.f, 0.f, 1.f)},
	};
	UProgressionLockSettings* Settings = NewObject<UProgressionLockSettings>();
	Settings->FlagToColors.Add(TEXT("Listed"), FLinearColor(0.2f, 0.3f, 0.4f, 1.f));
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(Settings->ConvertFlagToColor(Case.Flag, Case.bLocked), Case.Expected) << *Case.Flag.ToString() << " " << Case.bLocked;
	}

	// The request list is static and outlives any one settings object, so entries from earlier use
	// must go before the exact comparison below.
	UPickupTestLockSettings::Requests.Reset();
	AActor* Crate = SpawnProp(FVector(100.f, 0.f, 0.f), 2);
	UStaticMesh* TwoSlots = NewObject<UStaticMesh>(GetTransientPackage());
	// Two slots without any material are enough to show that the lock material is put on every
	// slot and not just the first.
	TwoSlots->StaticMaterials.SetNum(2);
	TArray<UStaticMeshComponent*> Meshes;
	Crate->GetComponents(Meshes);
	for (UStaticMeshComponent* Mesh : Meshes)
	{
		Mesh->SetStaticMesh(TwoSlots);
	}
	// Made without a main actor, so the material and the settings class can still be assigned
	// before SetMainProgressionActor draws the first copies.
	UProgressionLockComponent* Lock = MakeLock(nullptr);
	Lock->LockMaterial = NewObject<UMaterial>(GetTransientPackage());
	Lock->LockSettings = UPickupTestLockSettings::StaticClass();
	Lock->SetMainProgressionActor(Crate);
	UMaterialInstanceDynamic* Material = Lock->GetLockMaterialInstance();
	ASSERT_NE(Material, nullptr);
	// Refreshing while still locked goes through the lock state again; the request list below must
	// still hold one entry.
	Lock->RefreshLockState();
	EXPECT_EQ(Lock->GetLockMaterialInstance(), Material) << "an instance is reused";
	EXPECT_EQ(UPickupTestLockSettings::Requests, (TArray<FString>{TEXT("ProgressionTestLock 1")})) << "once an instance, always locked, the lock's flag";
	for (const UStaticMeshComponent* Copy : Lock->GetStaticLockMeshes())
	{
		EXPECT_EQ(Copy->GetStaticMesh(), TwoSlots);
		EXPECT_EQ(Copy->GetMaterial(0), Material);
		EXPECT_EQ(Copy->GetMaterial(1), Material) << "every slot";
	}
}

TEST_F(FProgressionLockTest, AKeyFollowsItsFlagClearedButIsNotActivatedBySomeoneElsesSet)
{
	// Set before the key is registered, since begin play is where the key takes up a flag that is
	// already set.
	SaveGame()->SetFlag(TEXT("ProgressionTestKey"));
	AActor* Holder = SpawnProp(FVector::ZeroVector);
	UProgressionKeyComponent* Key = NewObject<UProgressionKeyComponent>(Holder);
	Key->PersistentFlag = TEXT("ProgressionTestKey");
	Key->RegisterComponent();
	EXPECT_TRUE(Key->IsActive()) << "its flag was set at begin play";
	SaveGame()->ClearFlag(Key->PersistentFlag);
	EXPECT_FALSE(Key->IsActive());
	// The key follows the two directions differently: clearing its flag deactivates it, but
	// setting the flag from outside does not bring it back.
	SaveGame()->SetFlag(Key->PersistentFlag);
	EXPECT_FALSE(Key->IsActive());
	SaveGame()->ClearFlag(Key->PersistentFlag);
}

TEST_F(FProgressionLockTest, TheActivatorsKeptDeactivationSwitchesOffWhatItMayAndLeavesTheKeysFlag)
{
	SaveGame()->SetFlag(TEXT("ProgressionTestKey"));
	AActor* Holder = SpawnProp(FVector::ZeroVector);
	UZRNActorActivatorComponent* Activator = NewObject<UZRNActorActivatorComponent>(Holder);
	Activator->RegisterComponent();
	UProgressionKeyComponent* Key = NewObject<UProgressionKeyComponent>(Holder);
	Key->PersistentFlag = TEXT("ProgressionTestKey");
	Key->RegisterComponent();
	ASSERT_TRUE(Key->IsActive());
	const auto MakeTicking = [&](FName Tag, bool bActive) {
		UActorComponent* Component = NewObject<USceneComponent>(Holder);
		// Has to be set before registration, when the tick function is registered; a component
		// that can never tick also ignores SetComponentTickEnabled.
		Component->PrimaryComponentTick.bCanEverTick = true;
		if (!Tag.IsNone())
		{
			Component->ComponentTags.Add(Tag);
		}
		Component->RegisterComponent();
		Component->SetActive(bActive);
		// Comes after SetActive because activating or deactivating a component also switches its
		// tick.
		Component->SetComponentTickEnabled(true);
		return Component;
	};
	// One component for each case: no tag loses both active state and tick, each ignore tag spares
	// one of the two, and the idle one has nothing to lose.
	UActorComponent* Plain = MakeTicking(NAME_None, true);
	UActorComponent* KeepsTick = MakeTicking(TEXT("ZRNActivatorTickIgnore"), true);
	UActorComponent* KeepsActive = MakeTicking(TEXT("ZRNActivatorActiveIgnore"), true);
	UActorComponent* Idle = MakeTicking(NAME_None, false);
	// MakeTicking leaves the tick on even for an inactive component; here both must be off
	// beforehand to show that the release does not turn them on.
	Idle->SetComponentTickEnabled(false);

	// Requests are counted: 2 after these calls, 1 after the first release, 0 after the second,
	// and only then does everything come back. The states to restore must date from the first
	// request, as by the second they are already off.
	Activator->SetCountedAlwaysDeactivated(true);
	Activator->SetCountedAlwaysDeactivated(true);
	EXPECT_TRUE(Holder->IsHidden());
	// Deactivating a key clears its flag in the save game, so the activator has to pass the key
	// over even though the test gives it no ignore tag.
	EXPECT_TRUE(Key->IsActive()) << "a generic deactivation would have cleared account-wide progress";
	EXPECT_TRUE(SaveGame()->GetFlag(Key->PersistentFlag));
	EXPECT_FALSE(Plain->IsActive());
	EXPECT_FALSE(Plain->IsComponentTickEnabled());
	EXPECT_FALSE(KeepsTick->IsActive());
	EXPECT_TRUE(KeepsTick->IsComponentTickEnabled());
	EXPECT_TRUE(KeepsActive->IsActive());
	EXPECT_FALSE(KeepsActive->IsComponentTickEnabled());

	Activator->SetCountedAlwaysDeactivated(false);
	EXPECT_FALSE(Plain->IsActive()) << "one request is still in";
	Activator->SetCountedAlwaysDeactivated(false);
	EXPECT_FALSE(Holder->IsHidden());
	for (UActorComponent* Component : {Plain, KeepsTick, KeepsActive})
	{
		EXPECT_TRUE(Component->IsActive());
		EXPECT_TRUE(Component->IsComponentTickEnabled());
	}
	EXPECT_FALSE(Idle->IsActive()) << "what was off before stays off";
	EXPECT_FALSE(Idle->IsComponentTickEnabled());
	SaveGame()->ClearFlag(Key->PersistentFlag);
}

TEST_F(FProgressionLockTest, CopiesOfAPhysicsActorFollowItUntilItIsGone)
{
	SaveGame()->ClearFlag(LockFlag);
	AActor* Still = SpawnProp(FVector(100.f, 0.f, 0.f), 1);
	AActor* Ball = World->SpawnActor<AActor>(AActor::StaticClass(), FTransform(FVector(300.f, 0.f, 0.f)));
	UStaticMeshComponent* Body = NewObject<UStaticMeshComponent>(Ball, TEXT("Body"));
	Ball->SetRootComponent(Body);
	// Chosen before registration so that the body is created with the collision that physics
	// simulation needs.
	Body->SetCollisionProfileName(TEXT("PhysicsActor"));
	Body->RegisterComponent();
	Body->SetSimulatePhysics(true);
	ASSERT_TRUE(Body->IsSimulatingPhysics());
	// As in SpawnProp, the spawn transform was lost for want of a root component.
	Ball->SetActorLocation(FVector(300.f, 0.f, 0.f));

	UProgressionLockComponent* Lock = MakeLock(nullptr);
	UProgressionLockableComponent* Lockable = NewObject<UProgressionLockableComponent>(Still);
	Lockable->RegisterComponent();
	UPickupTestGatherer* Gatherer = NewObject<UPickupTestGatherer>(GetTransientPackage());
	Gatherer->AddToRoot();
	Gatherer->Adds = {Ball};
	Lockable->OnGatherProgressionActors.AddDynamic(Gatherer, &UPickupTestGatherer::Gather);
	Lock->SetMainProgressionActor(Still);
	ASSERT_EQ(Lock->GetMeshTrackerCount(), 1) << "only the simulating actor is followed";
	EXPECT_TRUE(Lock->IsComponentTickEnabled());

	const TArray<UStaticMeshComponent*>& Pool = Lock->GetStaticLockMeshes();
	ASSERT_EQ(Pool.Num(), 2);
	// Both actors move by 400 in y, but only the simulating one has a tracker: its copy must
	// arrive at y = 400 while the other's stays at y = 0.
	Ball->SetActorLocation(FVector(300.f, 400.f, 0.f));
	Still->SetActorLocation(FVector(100.f, 400.f, 0.f));
	Step(10);
	// The body falls meanwhile: its copy is at most one 1/15 s tick behind.
	EXPECT_EQ(FVector2D(Pool[1]->GetComponentLocation()), FVector2D(300.f, 400.f)) << "follows the moving one";
	// The ball was placed at height 0, so a copy below that shows the fall is followed too, not
	// just the move made by hand.
	EXPECT_LT(Pool[1]->GetComponentLocation().Z, 0.f);
	EXPECT_NEAR(Pool[1]->GetComponentLocation().Z, Body->GetComponentLocation().Z, 5.f);
	EXPECT_TRUE(Pool[0]->GetComponentLocation().Equals(FVector(110.f, 0.f, 0.f))) << "the still one's copy stays where drawn";

	Ball->Destroy();
	// Once the followed actor is gone its tracker is dropped, and with none left the lock turns
	// its own tick off again.
	Step(10);
	EXPECT_EQ(Lock->GetMeshTrackerCount(), 0);
	EXPECT_FALSE(Lock->IsComponentTickEnabled());
	Gatherer->RemoveFromRoot();
}
