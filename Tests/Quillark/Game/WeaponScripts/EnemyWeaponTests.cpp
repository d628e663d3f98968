/*
 * Tests enemy guns from single firing requests up to replicated bursts. The first group runs in
 * one world: a probe gun records its start and stop events, a weapon manager spawns guns from
 * settings, and command scripts spawn bullets and actors for guns and for owners that are no guns.
 * The second group runs a server and a client world side by side and checks that the host alone
 * decides when to fire, while the client repeats the shots from the host's seed. Shipped guns are
 * loaded by pointing the project content directory at the repository for the duration of the load.
 */
#include "EnemyWeaponTestTypes.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "CommandScriptManager.h"
#include "Animation/AnimMontage.h"
#include "Game/Animation/AnimNotifyState_FireWeapon.h"
#include "Game/Bullets/BulletInstance.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Debug/ArenaCoinCollectible.h"
#include "Game/Debug/ScriptedEnemyWeapon.h"
#include "Game/Enemies/DataAsset_EnemyBase.h"
#include "Game/Components/AimAssistComponent.h"
#include "Game/Components/AimAssistTargetComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Spawning/MultiSpawnerComponent.h"
#include "Game/Weapons/GunBase.h"
#include "GameFramework/Controller.h"
#include "Game/Weapons/WeaponCommandScriptComponent.h"
#include "Game/Weapons/WeaponCommandScriptParameters.h"
#include "Game/Weapons/WeaponManagerComponent.h"
#include "GameFramework/Actor.h"
#include "Misc/Paths.h"
#include "Net/NetPairTest.h"
#include "UObject/Package.h"
#include "WeaponScriptWorldTest.h"

#include <gtest/gtest.h>

namespace
{
	// Type may be null: such an entry takes a place in the manager's list without getting a gun.
	FEnemyWeaponInfo MakeEntry(const TCHAR* Name, UClass* Type)
	{
		FEnemyWeaponInfo Entry;
		Entry.WeaponName = FName(Name);
		Entry.WeaponType = Type;
		return Entry;
	}

	class FEnemyWeaponTest : public FWeaponScriptWorldTest
	{
	protected:
		// The owner is set in the spawn parameters, so it is already known while the gun is being
		// constructed.
		AEnemyWeaponProbe* SpawnProbe()
		{
			FActorSpawnParameters Params;
			Params.Owner = Owner;
			return World->SpawnActor<AEnemyWeaponProbe>(Params);
		}

		// The component is created under a fixed name on the shared owner, so use this once per
		// test.
		UWeaponManagerComponent* AddManager()
		{
			UWeaponManagerComponent* Manager = NewObject<UWeaponManagerComponent>(Owner, TEXT("Weapons"));
			Manager->RegisterComponent();
			return Manager;
		}

		// A class of the shipped content, loaded from the repository's content folder.
		template <typename T>
		static UClass* LoadShippedClass(const TCHAR* Path)
		{
			// The fixture works with a content directory of its own, so the shipped one is put in
			// place just for the load. The old path returns even when the class was not found;
			// callers check for null.
			const FString Previous = FPaths::ProjectContentDir();
			FPaths::SetProjectContentDir(FString::Printf(TEXT("%s/Content/"), QUILLARK_SOURCE_DIR));
			UClass* Class = LoadClass<T>(nullptr, Path);
			FPaths::SetProjectContentDir(Previous);
			return Class;
		}
	};
}

// Follows the probe's event list through overlapping requests. A request that changes nothing must
// leave no trace in that list.
TEST_F(FEnemyWeaponTest, FiringEventsCarryTheSeedAndPulsesNeverCutAFiringShort)
{
	AEnemyWeaponProbe* Gun = SpawnProbe();
	Gun->RequestStartFiring_Local(1);
	EXPECT_TRUE(Gun->IsCurrentlyFiring());
	// Each burst steps the working seed on from the firing's seed, wrapping.
	EXPECT_EQ(Gun->MutateRandomSeed(), 1103947680);
	EXPECT_EQ(Gun->MutateRandomSeed(), 1372837771);
	EXPECT_EQ(Gun->MutateRandomSeed(), 290041650);

	// While firing: a second start and a single-shot pulse change nothing.
	Gun->RequestStartFiring_Local(7);
	// A pulse is a start followed at once by a stop. If it acted here, its stop would end the
	// running firing, and the list would gain a "Stop" too early.
	Gun->RequestSingleShot();
	Gun->RequestStartFiring();
	EXPECT_TRUE(Gun->IsCurrentlyFiring());
	Gun->RequestStopFiring_Local();
	Gun->RequestStopFiring_Local();

	Gun->RequestSingleShot();
	// The authority picks this seed itself, so the test reads it back to build the expected text.
	const int32 PulseSeed = Gun->FiringSeed;
	EXPECT_FALSE(Gun->IsCurrentlyFiring());
	Gun->RequestStartFiring();
	const int32 FiringSeed = Gun->FiringSeed;
	Gun->RequestStopFiring();
	// Three firings give six entries. The ignored start with seed 7, the ignored pulse and the
	// second stop do not appear.
	const TArray<FString> Expected = {TEXT("Start:1"), TEXT("Stop"), FString::Printf(TEXT("Start:%d"), PulseSeed), TEXT("Stop"),
		FString::Printf(TEXT("Start:%d"), FiringSeed), TEXT("Stop")};
	EXPECT_EQ(Gun->Calls, Expected);

	// Off the authority only the local requests act.
	Gun->Calls.Reset();
	// The role changes on a gun that is not firing, so an empty list below means the requests were
	// refused and not that a firing was already under way.
	Gun->SetRole(ROLE_SimulatedProxy);
	Gun->RequestStartFiring();
	Gun->RequestSingleShot();
	EXPECT_TRUE(Gun->Calls.IsEmpty());
	Gun->RequestStartFiring_Local(3);
	EXPECT_EQ(Gun->Calls, TArray<FString>({TEXT("Start:3")}));
}

TEST_F(FEnemyWeaponTest, ManagerSpawnsOneGunPerEntryAndKeepsIndices)
{
	UWeaponManagerComponent* Manager = AddManager();
	// Before the settings an added entry waits for them.
	EXPECT_EQ(Manager->AddWeapon(MakeEntry(TEXT("Early"), AEnemyWeaponProbe::StaticClass())), -1);
	FEnemyWeaponSettings Settings;
	Settings.Weapons = {MakeEntry(TEXT("Left"), AEnemyWeaponProbe::StaticClass()), MakeEntry(TEXT("Empty"), nullptr),
		MakeEntry(TEXT("Twin"), AEnemyWeaponProbe::StaticClass()), MakeEntry(TEXT("Twin"), AEnemyWeaponProbe::StaticClass())};
	Manager->ApplyWeaponSettings(Settings);
	// Applying the same settings twice must not spawn a second set: one waiting entry and four
	// from the settings make five.
	Manager->ApplyWeaponSettings(Settings);
	ASSERT_EQ(Manager->GetWeapons().Num(), 5);
	// The index is the place in the list, so after places 0 to 4 the late entry gets 5.
	EXPECT_EQ(Manager->AddWeapon(MakeEntry(TEXT("Late"), AEnemyWeaponProbe::StaticClass())), 5);

	struct FCase
	{
		const TCHAR* Name;
		int32 Index;
		bool bHasGun;
	};
	const FCase Cases[] = {
		{TEXT("Early"), 0, true},
		{TEXT("Left"), 1, true},
		{TEXT("Empty"), -1, false}, // no class, no gun, no name; the entries after it keep their places
		{TEXT("Twin"), 4, true},   // a repeated name answers for its last entry
		{TEXT("Late"), 5, true},
		{TEXT("Missing"), -1, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Name));
		// "Empty" holds place 2 but cannot be found by name, which is why "Twin" answers with 4
		// and not 3.
		const int32 Index = Manager->GetIndexFromWeaponName(FName(Case.Name));
		EXPECT_EQ(Index, Case.Index);
		AGunBase* Gun = Manager->GetWeaponByName(FName(Case.Name));
		EXPECT_EQ(IsValid(Gun), Case.bHasGun);
		if (Gun)
		{
			EXPECT_EQ(Manager->GetIndexFromWeapon(Gun), Case.Index);
			EXPECT_EQ(Gun->GetOwner(), Owner);
		}
	}
	EXPECT_EQ(Manager->GetWeapon(-1), nullptr);
	// One past the last place; like -1 it gives null instead of reading outside the list.
	EXPECT_EQ(Manager->GetWeapon(6), nullptr);
	EXPECT_EQ(Manager->GetIndexFromWeapon(nullptr), -1);

	Manager->RequestWeaponStartFiringByName(TEXT("Twin"));
	EXPECT_EQ(Manager->GetCurrentlyFiringWeapon(), Manager->GetWeapon(4));
	// A second gun starts while the first still fires, so stopping has to reach both before no gun
	// counts as firing.
	Manager->RequestWeaponStartFiring(1);
	Manager->StopFiringAllWeapons();
	EXPECT_EQ(Manager->GetCurrentlyFiringWeapon(), nullptr);

	// A destroyed gun no longer answers.
	AGunBase* Left = Manager->GetWeapon(1);
	// The manager still has an entry for the gun, so both lookups have to check that the actor is
	// valid.
	Left->Destroy();
	EXPECT_EQ(Manager->GetWeapon(1), nullptr);
	EXPECT_EQ(Manager->GetIndexFromWeapon(Left), -1);
}

TEST_F(FEnemyWeaponTest, ManagerSpawnsNothingOffTheAuthority)
{
	// Set before the manager is added, so that the manager sees a non-authority owner from the
	// start.
	Owner->SetRole(ROLE_SimulatedProxy);
	UWeaponManagerComponent* Manager = AddManager();
	EXPECT_EQ(Manager->AddWeapon(MakeEntry(TEXT("Gun"), AEnemyWeaponProbe::StaticClass())), -1);
	EXPECT_TRUE(Manager->GetWeapons().IsEmpty());
	FEnemyWeaponSettings Settings;
	Settings.Weapons = {MakeEntry(TEXT("Gun"), AEnemyWeaponProbe::StaticClass())};
	// Settings must not bring the guns in by another way after AddWeapon has refused.
	Manager->ApplyWeaponSettings(Settings);
	EXPECT_EQ(Manager->GetWeapon(0), nullptr);
	EXPECT_EQ(Manager->GetIndexFromWeaponName(TEXT("Gun")), -1);
}

TEST_F(FEnemyWeaponTest, ArenaGruntGunFiresThreeShotBurstsOfPlayerDamagingBullets)
{
	UClass* GunClass = LoadShippedClass<AScriptedEnemyWeapon>(TEXT("/Game/Weapons/BP_ArenaGruntGun.BP_ArenaGruntGun_C"));
	// The helper above loads classes; this is an object, so the directory is switched by hand and
	// set back to the fixture's.
	FPaths::SetProjectContentDir(FString::Printf(TEXT("%s/Content/"), QUILLARK_SOURCE_DIR));
	const UDataAsset_EnemyBase* Grunt = LoadObject<UDataAsset_EnemyBase>(nullptr, TEXT("/Game/Enemies/DA_ArenaFightGrunt.DA_ArenaFightGrunt"));
	FPaths::SetProjectContentDir(ContentDir);
	ASSERT_NE(GunClass, nullptr);
	// The fighting arena's grunts carry it.
	ASSERT_NE(Grunt, nullptr);
	ASSERT_EQ(Grunt->WeaponSettings.Weapons.Num(), 1);
	EXPECT_EQ(Grunt->WeaponSettings.Weapons[0].WeaponType.Get(), GunClass);
	EXPECT_EQ(Grunt->WeaponSettings.Weapons[0].WeaponName, FName(TEXT("ArenaGruntGun")));
	FActorSpawnParameters Params;
	Params.Owner = Owner;
	AScriptedEnemyWeapon* Gun = Cast<AScriptedEnemyWeapon>(World->SpawnActor(GunClass, &FTransform::Identity, Params));
	ASSERT_NE(Gun, nullptr);
	// The gun must work on its own copy of the parameters. Sharing the class's template would let
	// one gun's changes reach the others.
	ASSERT_NE(Gun->ScriptParameters, Gun->GetClass()->GetDefaultObject<AScriptedEnemyWeapon>()->ScriptParametersTemplate);
	EXPECT_EQ(Gun->ScriptParameters->SpreadOnBullet, FVector2D(1.5f, 1.f));

	// The fixed seed makes the drawn delays, and with them the tick counts below, the same in each
	// run.
	Gun->RequestStartFiring_Local(1);
	// A burst: three shots 0.1-0.2 s apart, then a pause of 0.9-1.5 s before the next.
	TickWorld(45);
	TArray<FBulletInstance*> Shots = LiveBullets();
	// The number of script runs is printed on failure, to tell a missing shot from a second burst
	// that came too early.
	ASSERT_EQ(Shots.Num(), 3) << Gun->GetNumScriptRuns();
	for (const FBulletInstance* Shot : Shots)
	{
		EXPECT_EQ(Shot->SpawnData.DamageTarget, 1);
		ASSERT_EQ(Shot->SpawnData.Damage.Num(), 1);
		EXPECT_FLOAT_EQ(Shot->SpawnData.Damage[0].Damage, 5.f);
	}
	EXPECT_EQ(Gun->GetNumScriptRuns(), 1);
	TickWorld(90);
	// The script holds one burst; while the gun fires, it is run again after the pause.
	EXPECT_EQ(Gun->GetNumScriptRuns(), 2);

	Gun->RequestStopFiring_Local();
	// Long enough for another burst to have begun if stopping had failed, and for the bullets in
	// flight to be gone.
	TickWorld(150);
	EXPECT_FALSE(Gun->ScriptComponent->IsScriptRunning());
	EXPECT_EQ(Gun->GetNumScriptRuns(), 2);
	EXPECT_TRUE(LiveBullets().IsEmpty());
}

TEST_F(FEnemyWeaponTest, ArenaGruntGunShootsEachShotFromTheGunAlongItsEnemysAimOfThatMoment)
{
	UClass* GunClass = LoadShippedClass<AScriptedEnemyWeapon>(TEXT("/Game/Weapons/BP_ArenaGruntGun.BP_ArenaGruntGun_C"));
	ASSERT_NE(GunClass, nullptr);
	AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(FVector(0.f, 0.f, 100.f), FRotator(0.f, 180.f, 0.f), FActorSpawnParameters());
	ASSERT_NE(Enemy, nullptr);
	FActorSpawnParameters Params;
	// The gun takes its aim from its owner, so the enemy has to be the owner here and not the
	// fixture's actor.
	Params.Owner = Enemy;
	// The gun faces away from the aim: only the aim may steer the shots.
	const FTransform GunPlace(FRotator(0.f, 180.f, 0.f), FVector(0.f, 0.f, 100.f));
	AScriptedEnemyWeapon* Gun = Cast<AScriptedEnemyWeapon>(World->SpawnActor(GunClass, &GunPlace, Params));
	ASSERT_NE(Gun, nullptr);
	// Body and gun both face 180 degrees, so a shot at 90 can have come from the aim alone.
	Enemy->SetAimDirRot(FRotator(0.f, 90.f, 0.f));

	Gun->RequestStartFiring_Local(1);
	// One tick lets the first shot out and leaves the other two of the burst still to come.
	TickWorld(1);
	ASSERT_EQ(LiveBullets().Num(), 1);
	// The enemy turns and the gun moves before the next shots of the same burst.
	Enemy->SetAimDirRot(FRotator(0.f, -45.f, 0.f));
	Gun->SetActorLocation(FVector(500.f, 0.f, 100.f));
	TickWorld(30);
	const TArray<FBulletInstance*> Shots = LiveBullets();
	ASSERT_EQ(Shots.Num(), 3);
	// Within the gun's spread of 1.5 degrees.
	const float Tolerance = 2.f;
	// The first bullet keeps the aim it was fired with; turning the enemy afterwards must not bend
	// its path.
	EXPECT_NEAR(Shots[0]->Direction.Rotation().Yaw, 90.f, Tolerance);
	for (int32 Index = 1; Index < Shots.Num(); ++Index)
	{
		const FBulletInstance* Shot = Shots[Index];
		EXPECT_NEAR(Shot->Direction.Rotation().Yaw, -45.f, Tolerance) << "shot " << Index;
		// Each bullet left the gun's new place along its own direction.
		const FVector FromGun = Shot->Position - FVector(500.f, 0.f, 100.f);
		// The operator is a dot product of unit vectors: above 0.999 the two directions differ by
		// less than about 2.6 degrees. A bullet fired from the old place at the origin would fail
		// this.
		EXPECT_GT(FromGun.GetSafeNormal() | Shot->Direction, 0.999f) << "shot " << Index;
	}
}

TEST_F(FEnemyWeaponTest, AnOwnerThatIsNoGunFillsItsBulletsAndIsHandedWhatItsScriptSpawnsBeforeItBeginsPlay)
{
	AActor* Holder = World->SpawnActor<AActor>();
	UCommandScriptOwnerProbe* Probe = NewObject<UCommandScriptOwnerProbe>(Holder, TEXT("Probe"));
	Holder->SetRootComponent(Probe);
	Probe->RegisterComponent();
	const FString Bullet = MakeBulletType();
	// Two bullets of one kind and then an actor. The long delay at the end keeps the script from
	// finishing during the step.
	UClass* Script = LoadScript(FString::Printf(TEXT("SpawnBullet %s Absolute\nSpawnBullet %s Absolute\n"
		"SpawnActorFromBullet /Script/Engine.Actor (Translation=(X=10)) AlwaysSpawn Absolute\nRndDelaySeconds 100 0\n"), *Bullet, *Bullet));
	ASSERT_NE(Script, nullptr);
	ASSERT_TRUE(Scripts->RunScript(Script, Probe, Parameters, 1).IsValid());
	StepScripts();

	const TArray<FBulletInstance*> Shots = LiveBullets();
	ASSERT_EQ(Shots.Num(), 2);
	// The data filled in for the first bullet serves the second one too, so both carry the owner's
	// damage target although it was asked once.
	EXPECT_EQ(Probe->Setups, 1) << "once for each new kind of bullet";
	for (const FBulletInstance* Shot : Shots)
	{
		EXPECT_EQ(Shot->SpawnData.DamageTarget, 2);
	}
	ASSERT_EQ(Probe->Handed.Num(), 1);
	// The owner gets the actor while its spawning is still unfinished and can thus set it up
	// before BeginPlay runs.
	EXPECT_TRUE(Probe->HandedBeforeBeginPlay[0]);
	EXPECT_TRUE(IsValid(Probe->Handed[0]) && Probe->Handed[0]->HasActorBegunPlay()) << "finished spawning after";
}

// A multi-spawner's script spawns pass the spawner's spawn step, as its own spawns do: each
// collectible takes the next user policy of the list, in spawn order, and flies out of nothing.
TEST_F(FEnemyWeaponTest, AMultiSpawnersScriptGivesEachCollectibleItSpawnsTheNextPolicyOfItsList)
{
	AActor* Holder = World->SpawnActor<AActor>();
	UMultiSpawnerComponent* Spawner = NewObject<UMultiSpawnerComponent>(Holder, TEXT("Spawner"));
	Holder->SetRootComponent(Spawner);
	Spawner->RegisterComponent();
	// The order of these two calls is the order in which the policies are handed out.
	Spawner->AddSpawnClass(AArenaCoinCollectible::StaticClass(), false, ECollectibleUserPolicy::Specific_Client);
	Spawner->AddSpawnClass(AArenaCoinCollectible::StaticClass(), false, ECollectibleUserPolicy::Specific_Server);
	// The positions 10, 20 and 30 follow the spawn order, so the coins can be told apart by X
	// afterwards.
	UClass* Script = LoadScript(TEXT("SpawnActorFromBullet /Script/Quillark.ArenaCoinCollectible (Translation=(X=10)) AlwaysSpawn Absolute\n"
		"SpawnActorFromBullet /Script/Engine.Actor (Translation=(X=20)) AlwaysSpawn Absolute\n"
		"SpawnActorFromBullet /Script/Quillark.ArenaCoinCollectible (Translation=(X=30)) AlwaysSpawn Absolute\nRndDelaySeconds 100 0\n"));
	ASSERT_NE(Script, nullptr);
	ASSERT_TRUE(Scripts->RunScript(Script, Spawner, Parameters, 1).IsValid());
	StepScripts();

	TArray<const AArenaCoinCollectible*> Coins;
	for (TActorIterator<AArenaCoinCollectible> It(World); It; ++It)
	{
		Coins.Add(*It);
	}
	ASSERT_EQ(Coins.Num(), 2);
	// The actor iterator is not relied on for spawn order; X gives it back.
	Coins.Sort([](const AArenaCoinCollectible& A, const AArenaCoinCollectible& B) { return A.GetActorLocation().X < B.GetActorLocation().X; });
	EXPECT_EQ(Coins[0]->GetUserPolicy(), ECollectibleUserPolicy::Specific_Client);
	EXPECT_EQ(Coins[1]->GetUserPolicy(), ECollectibleUserPolicy::Specific_Server) << "the plain actor between them takes no policy";
	for (const AArenaCoinCollectible* Coin : Coins)
	{
		EXPECT_FALSE(Coin->bShouldFlyOut);
		EXPECT_FALSE(Coin->bCollideWithCollectibles);
	}
}

// Places the candidates so that distance and permission disagree: seen from the origin, the
// enemies stand at 100 and 200 and the marker at about 424.
TEST_F(FEnemyWeaponTest, RetargetingAtEnemiesTakesTheGunPlayersAssistTargetsThenTheEnemiesOwnAssistTargets)
{
	World->SpawnActor<AEnemyManager>();
	// The target is attached to the actor's root, so the actor must have a root component before
	// this is called.
	auto AddTarget = [](AActor* Actor) {
		UAimAssistTargetComponent* Target = NewObject<UAimAssistTargetComponent>(Actor);
		Target->SetupAttachment(Actor->GetRootComponent());
		Target->RegisterComponent();
		return Target;
	};
	// The gun's holder, far from the bullet, with an aim assist on its controller.
	AEnemyBase* Holder = World->SpawnActor<AEnemyBase>(FVector(5000.f, 0.f, 0.f), FRotator::ZeroRotator);
	AController* Controller = Holder->GetController();
	// The assist belongs to the controller, so an enemy that spawned without one is given one and
	// possessed by it.
	if (Controller == nullptr)
	{
		Controller = World->SpawnActor<AController>();
		Controller->Possess(Holder);
	}
	UAimAssistComponent* Assist = NewObject<UAimAssistComponent>(Controller);
	Assist->RegisterComponent();
	FActorSpawnParameters Params;
	Params.Owner = Holder;
	AGunBase* Gun = World->SpawnActor<AEnemyWeaponProbe>(Params);
	ASSERT_NE(Gun, nullptr);
	UCommandScriptComponent* GunScripts = NewObject<UCommandScriptComponent>(Gun, TEXT("Scripted"));
	// A bare probe has no script component of its own; this one becomes its root and runs the
	// scripts below.
	Gun->SetRootComponent(GunScripts);
	GunScripts->RegisterComponent();
	// What the assist knows (no enemy), an enemy whose lock-on target may be assisted to and a
	// nearer one whose may not.
	AActor* Marker = World->SpawnActor<AActor>();
	// A plain actor has no root, and without one it could be neither placed nor given a target.
	Marker->SetRootComponent(NewObject<USceneComponent>(Marker));
	Marker->GetRootComponent()->RegisterComponent();
	Marker->SetActorLocation(FVector(300.f, 300.f, 0.f));
	UAimAssistTargetComponent* Known = AddTarget(Marker);
	Assist->RegisterAimAssistTarget(Known);
	AEnemyBase* Marked = World->SpawnActor<AEnemyBase>(FVector(200.f, 0.f, 0.f), FRotator::ZeroRotator);
	UAimAssistTargetComponent* EnemyTarget = Marked->GetLockOnTargetComponent();
	AEnemyBase* Nearer = World->SpawnActor<AEnemyBase>(FVector(100.f, 0.f, 0.f), FRotator::ZeroRotator);
	// The nearest enemy is ruled out by its flag. Picking by distance alone would choose it and
	// fail both cases.
	Nearer->GetLockOnTargetComponent()->SetIsAimAssistable(false);

	const FString Script = FString::Printf(TEXT("SpawnBullet %s Absolute\nBulletRetarget False 1000 180 Distance False False True False False False\nRndDelaySeconds 100 0\n"),
		*MakeBulletType(0.f));
	UClass* Class = LoadScript(Script);
	ASSERT_NE(Class, nullptr);
	struct FCase
	{
		bool bEnemyTargetAssistable;
		const USceneComponent* Expected;
	};
	// With the farther enemy allowed, its target at 200 beats the marker. With it forbidden too,
	// no enemy is left and the target known to the assist is taken.
	for (const FCase& Case : {FCase{true, EnemyTarget}, FCase{false, Known}})
	{
		EnemyTarget->SetIsAimAssistable(Case.bEnemyTargetAssistable);
		// The bullet of the first case is still alive during the second, so the count is relative
		// and the newest bullet is the one checked.
		const int32 Before = LiveBullets().Num();
		ASSERT_TRUE(Scripts->RunScript(Class, GunScripts, Parameters, 1).IsValid());
		StepScripts();
		const TArray<FBulletInstance*> Shots = LiveBullets();
		ASSERT_EQ(Shots.Num(), Before + 1);
		EXPECT_EQ(Shots.Last()->SpawnData.TrackingTarget.Get(), Case.Expected) << "assistable " << Case.bEnemyTargetAssistable;
	}
}

namespace
{
	// Adds nothing to its base; it gives these tests a suite name of their own.
	class FEnemyWeaponNetTest : public FNetPairTest
	{
	};
}

TEST_F(FEnemyWeaponNetTest, TheClientFiresWithTheHostsSeed)
{
	AEnemyWeaponProbe* HostGun = SpawnOnServer<AEnemyWeaponProbe>();
	AEnemyWeaponProbe* ClientGun = ReplicateToClient<AEnemyWeaponProbe>(HostGun);
	ASSERT_NE(ClientGun, nullptr);

	// The client's own request is not the authority's decision.
	ClientGun->RequestStartFiring();
	// Gives a wrongly sent request time to cross to the host before both lists are checked for
	// being empty.
	Step(4);
	EXPECT_TRUE(HostGun->Calls.IsEmpty());
	EXPECT_TRUE(ClientGun->Calls.IsEmpty());

	HostGun->RequestStartFiring();
	ASSERT_TRUE(StepUntil([&] { return !ClientGun->Calls.IsEmpty(); }));
	// The event text contains the seed, so equal lists mean equal seeds and not just the same kind
	// of event.
	EXPECT_EQ(ClientGun->Calls, HostGun->Calls);
	// The probe draws no random numbers, so the client's working seed is still the seed the host's
	// firing began with.
	EXPECT_EQ(ClientGun->RndSeed, HostGun->FiringSeed);
	HostGun->RequestStopFiring();
	// Two entries are the start and the stop; waiting for both avoids reading the list while the
	// stop is still on its way.
	ASSERT_TRUE(StepUntil([&] { return ClientGun->Calls.Num() == 2; }));
	EXPECT_EQ(ClientGun->Calls, HostGun->Calls);
}

namespace
{
	// Both peers load a map with a bullet manager and a command-script manager, as the arena's.
	class FArenaGruntGunNetTest : public FNetPairTest
	{
	protected:
		// Bullets and scripts are run by these manager actors. Both worlds need them, because the
		// client shoots its own bullets from the replicated firing.
		virtual void ConfigureNetPair(FNetPairOptions& Options) override
		{
			Options.MapText = TEXT("[Actor Bullets]\nClass=/Script/Quillark.BulletManager\n\n[Actor CommandScripts]\nClass=/Script/ZRNGameEx.CommandScriptManager\n");
		}

		// Gives the positions in the manager's order, which the tests use to pair host and client
		// bullets by index. A world without a manager yields an empty list.
		static TArray<FVector> LiveBulletPositions(UWorld* InWorld)
		{
			TArray<FVector> Positions;
			if (const ABulletManager* Manager = ABulletManager::Get(InWorld))
			{
				for (const ABulletManager::FBulletRef& Bullet : Manager->GetActiveBullets())
				{
					// A reference in the list can outlast its bullet, so validity is tested before
					// the bullet is asked whether it is alive.
					if (Bullet.IsValid() && Bullet->IsAlive())
					{
						Positions.Add(Bullet->Position);
					}
				}
			}
			return Positions;
		}
	};
}

// The host's grunt gun fires a burst: its firing reaches the client's copy, which shoots the
// same three bullets with the host's seed, along the same lines.
TEST_F(FArenaGruntGunNetTest, TheHostsGruntGunFiresItsBurstOnTheClientToo)
{
	const FString Previous = FPaths::ProjectContentDir();
	FPaths::SetProjectContentDir(FString::Printf(TEXT("%s/Content/"), QUILLARK_SOURCE_DIR));
	UClass* GunClass = LoadClass<AScriptedEnemyWeapon>(nullptr, TEXT("/Game/Weapons/BP_ArenaGruntGun.BP_ArenaGruntGun_C"));
	ASSERT_NE(GunClass, nullptr);
	AScriptedEnemyWeapon* HostGun = Cast<AScriptedEnemyWeapon>(ServerWorld->SpawnActor(GunClass, &FTransform::Identity, FActorSpawnParameters()));
	ASSERT_NE(HostGun, nullptr);
	AScriptedEnemyWeapon* ClientGun = ReplicateToClient<AScriptedEnemyWeapon>(HostGun);
	// The shipped content stays in place until the client has its copy, so that anything loaded
	// while spawning either gun is found.
	FPaths::SetProjectContentDir(Previous);
	ASSERT_NE(ClientGun, nullptr);
	ASSERT_TRUE(LiveBulletPositions(ClientWorld).IsEmpty());

	HostGun->RequestStartFiring();
	// Both worlds have to show three bullets in the same step. Stopping earlier could cut the
	// burst short on one side.
	ASSERT_TRUE(StepUntil([&] { return LiveBulletPositions(ServerWorld).Num() == 3 && LiveBulletPositions(ClientWorld).Num() == 3; }, 120));
	HostGun->RequestStopFiring();
	// The last shot has left the muzzle on both.
	Step(2);
	const TArray<FVector> OnHost = LiveBulletPositions(ServerWorld);
	const TArray<FVector> OnClient = LiveBulletPositions(ClientWorld);
	ASSERT_EQ(OnHost.Num(), 3);
	ASSERT_EQ(OnClient.Num(), 3);
	// The client fires a frame or two after the host: each of its bullets is on one of the host's
	// lines from the gun, in the same order.
	for (int32 Index = 0; Index < 3; ++Index)
	{
		// The gun stands at the origin, so a bullet's normalized position is the direction of its
		// line. That removes the distance, which differs because the client fires later.
		const FVector HostLine = OnHost[Index].GetSafeNormal();
		const FVector ClientLine = OnClient[Index].GetSafeNormal();
		EXPECT_TRUE(HostLine.Equals(ClientLine, 1e-3f)) << Index << ": host " << TCHAR_TO_UTF8(*OnHost[Index].ToString()) << ", client " << TCHAR_TO_UTF8(*OnClient[Index].ToString());
	}
}

// The arena brute's volley: the fire window of its montage, opened on the host's brute, starts
// its gun, and the client's copy fires the same fan with the host's seed; the client's own
// window (the montage plays there too) decides nothing.
TEST_F(FArenaGruntGunNetTest, TheHostBrutesFireWindowFiresItsFanOnBothPeers)
{
	const FString Previous = FPaths::ProjectContentDir();
	FPaths::SetProjectContentDir(FString::Printf(TEXT("%s/Content/"), QUILLARK_SOURCE_DIR));
	UClass* GunClass = LoadClass<AScriptedEnemyWeapon>(nullptr, TEXT("/Game/Weapons/BP_ArenaBruteGun.BP_ArenaBruteGun_C"));
	// Loaded to take its fire window out. The montage itself is not played; the test calls the
	// window's begin and end directly.
	const UAnimMontage* Volley = LoadObject<UAnimMontage>(nullptr, TEXT("/Game/Animations/AM_ArenaBruteVolley.AM_ArenaBruteVolley"));
	const UDataAsset_EnemyBase* Brute = LoadObject<UDataAsset_EnemyBase>(nullptr, TEXT("/Game/Enemies/DA_ArenaFightBrute.DA_ArenaFightBrute"));
	ASSERT_NE(GunClass, nullptr);
	ASSERT_NE(Volley, nullptr);
	ASSERT_NE(Brute, nullptr);
	ASSERT_EQ(Brute->WeaponSettings.Weapons.Num(), 1);
	EXPECT_EQ(Brute->WeaponSettings.Weapons[0].WeaponType.Get(), GunClass);
	UAnimNotifyState_FireWeapon* Window = nullptr;
	for (const FAnimNotifyEvent& Event : Volley->Notifies)
	{
		if (UAnimNotifyState_FireWeapon* Fire = Cast<UAnimNotifyState_FireWeapon>(Event.NotifyStateClass))
		{
			Window = Fire;
			EXPECT_FLOAT_EQ(Event.GetTriggerTime(), 0.6f) << "after the 0.6 s warning";
		}
	}
	ASSERT_NE(Window, nullptr);
	// The window finds the gun by this name, so a mismatch between the montage and the brute's
	// settings would leave the brute silent.
	EXPECT_EQ(Window->WeaponName, Brute->WeaponSettings.Weapons[0].WeaponName);

	FActorSpawnParameters Params;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	// Behind the gun's muzzle, out of its fan's way.
	AEnemyBase* HostBrute = ServerWorld->SpawnActor<AEnemyBase>(FVector(-500.f, 0.f, 0.f), FRotator::ZeroRotator, Params);
	AScriptedEnemyWeapon* HostGun = Cast<AScriptedEnemyWeapon>(ServerWorld->SpawnActor(GunClass, &FTransform::Identity, FActorSpawnParameters()));
	AScriptedEnemyWeapon* ClientGun = ReplicateToClient<AScriptedEnemyWeapon>(HostGun);
	AEnemyBase* ClientBrute = ReplicateToClient<AEnemyBase>(HostBrute);
	FPaths::SetProjectContentDir(Previous);
	ASSERT_NE(ClientGun, nullptr);
	ASSERT_NE(ClientBrute, nullptr);
	// Hands the manager a gun that already exists, under the entry's name. The result is its
	// index, so a negative one means it was not accepted.
	ASSERT_GE(HostBrute->GetWeaponManagerComponent()->AddReadyWeapon(Brute->WeaponSettings.Weapons[0], HostGun), 0);

	// The client's window comes first, while nothing has fired yet, so any bullet seen after it
	// would be its doing.
	Window->NotifyBegin(ClientBrute->GetMesh(), nullptr, 0.3f);
	Step(4);
	EXPECT_FALSE(HostGun->IsCurrentlyFiring()) << "the client's window is not the host's decision";
	EXPECT_TRUE(LiveBulletPositions(ClientWorld).IsEmpty());

	Window->NotifyBegin(HostBrute->GetMesh(), nullptr, 0.3f);
	ASSERT_TRUE(StepUntil([&] { return LiveBulletPositions(ServerWorld).Num() == 5 && LiveBulletPositions(ClientWorld).Num() == 5; }, 120));
	EXPECT_EQ(ClientGun->FiringSeed, HostGun->FiringSeed);
	// The working seed moves on with each draw, so equal values here mean that both sides drew
	// equally often.
	EXPECT_EQ(ClientGun->RndSeed, HostGun->RndSeed) << "the same draws from the same seed";
	// Ending the window has to stop the host's gun, and the stop has to reach the client within
	// the steps that follow.
	Window->NotifyEnd(HostBrute->GetMesh(), nullptr);
	Step(2);
	EXPECT_FALSE(ClientGun->IsCurrentlyFiring()) << "the window's end reached the client";
	const TArray<FVector> OnHost = LiveBulletPositions(ServerWorld);
	const TArray<FVector> OnClient = LiveBulletPositions(ClientWorld);
	// The window stayed open until both worlds had five bullets, and the count must not have grown
	// since.
	ASSERT_EQ(OnHost.Num(), 5) << "one fan a window";
	ASSERT_EQ(OnClient.Num(), 5);
	for (int32 Index = 0; Index < 5; ++Index)
	{
		EXPECT_TRUE(OnHost[Index].GetSafeNormal().Equals(OnClient[Index].GetSafeNormal(), 1e-3f)) << Index;
	}
	// Five lines 3 degrees apart, centred on the aim: narrow enough that at the arena's 30 m a
	// player stands in the way of one.
	const float Spread = FMath::RadiansToDegrees(FMath::Acos(FVector::DotProduct(OnHost[0].GetSafeNormal(), OnHost[4].GetSafeNormal())));
	// Five lines have four gaps, and 4 times 3 degrees is 12 between the outermost two. At 30 m,
	// neighbouring lines are about 1.6 m apart.
	EXPECT_NEAR(Spread, 12.f, 0.5f);
}
