/*
 * Checks how a launcher joins pylons into beams and what it then does with them. AddPylon places
 * pylons and marks the connections dirty, and UpdateConnections turns them into a list of pairs
 * with a mode each; its audio pass then places emitters along the beams. Sight tests are spread
 * over several calls, so most tests run Settle before they read a mode. Beam sweeps and the damage
 * queue are driven by their own calls on the same launcher.
 */
#include "AkAudioDevice.h"
#include "AkComponent.h"
#include "Components/SphereComponent.h"
#include "GadgetTestTypes.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/WeaponTweakables.h"
#include "HAL/IConsoleManager.h"
#include "ImGui/ImGuiTestDriver.h"
#include "WeaponWorldTest.h"
#include "ZRNDebugMenu.h"

// The pylon launcher: connection modes, duplicates, emitters, sweeps and the damage queue.
namespace
{
	// Each test gets a fresh launcher component on a held gun. Pylons are put straight into the
	// launcher's array, so no shot has to be fired.
	class FPylonLauncherTest : public FWeaponWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FWeaponWorldTest::SetUp();
			Weapon = SpawnHeldGun();
			Launcher = NewObject<UTestPylonLauncher>(Weapon, TEXT("Launcher"));
			Launcher->RegisterComponent();
		}

		virtual void TearDown() override
		{
			// The console variable and the sound engine's listener outlive the world, so a test's
			// changes would leak into the next one. Resetting them here also covers a test that an
			// ASSERT ended early.
			WeaponConsoleVariables::CVarPylonLauncherUseAsyncTraces->Set(true);
			FAkAudioDevice::Get()->GetZRNDevice()->ClearListenerPosition();
			FWeaponWorldTest::TearDown();
		}

		// Location is relative to Origin, which is added here; a caller with a world position has
		// to subtract Origin first.
		ATestPylon* AddPylon(const FVector& Location, AActor* StuckTo = nullptr)
		{
			ATestPylon* Pylon = World->SpawnActor<ATestPylon>(Location + Origin, FRotator::ZeroRotator);
			if (StuckTo != nullptr)
			{
				// Keeping the world transform leaves the pylon where it was spawned, so being
				// stuck to an actor does not change the distance under test.
				Pylon->AttachToActor(StuckTo, FAttachmentTransformRules::KeepWorldTransform);
			}
			Launcher->Pylons.Add(Pylon);
			// The array was changed from outside, so the launcher has to be told that its pairs
			// are out of date.
			Launcher->MarkConnectionsDirty();
			return Pylon;
		}

		// Enough calls for every connection's sight test to come round.
		void Settle(int32 Calls = 0)
		{
			// Calls can only raise the count, never lower it: with an empty list Settle(1) still
			// makes 2 calls. The list is measured once, before the loop, so 780 connections give
			// 1562 calls.
			const int32 Count = FMath::Max(Calls, 2 * Launcher->PylonConnections.Num() + 2);
			for (int32 Call = 0; Call < Count; ++Call)
			{
				Launcher->UpdateConnections(false);
			}
		}

		EPylonConnectionMode ModeOf(const APylonLauncherPylon* A, const APylonLauncherPylon* B) const
		{
			for (const FPylonConnection& Connection : Launcher->PylonConnections)
			{
				// A pair may be stored in either order, so both are matched.
				if ((Connection.A == A && Connection.B == B) || (Connection.A == B && Connection.B == A))
				{
					return Connection.Mode;
				}
			}
			// A missing pair is a failure of its own, so that the NoConnection returned below
			// cannot pass for a mode the launcher chose.
			ADD_FAILURE() << "no connection";
			return EPylonConnectionMode::NoConnection;
		}

		// Far above the arena's floor and its player.
		const FVector Origin = FVector(0.f, 0.f, 20000.f);
		ARecordingGun* Weapon = nullptr;
		UTestPylonLauncher* Launcher = nullptr;
	};
}

TEST_F(FPylonLauncherTest, DistanceAndTheSameActorDecideAtOnceTheRestBySight)
{
	// Actors with a root the pylons can stick to.
	AActor* Enemy = World->SpawnActor<ATestPylon>(Origin, FRotator::ZeroRotator);
	AActor* Other = World->SpawnActor<ATestPylon>(Origin, FRotator::ZeroRotator);
	struct FCase
	{
		const char* Name;
		float Distance;
		AActor* StuckA;
		AActor* StuckB;
		bool bWall;
		EPylonConnectionMode Expected;
	};
	// The first two rows connect although a wall stands between, so for near pairs and pairs on
	// one actor sight does not count. The two 300 rows on different actors differ only in the
	// wall. The last two pin the reach: 3000 still connects, 3000.5 does not.
	const FCase Cases[] = {
		{"150 on open ground", 150.f, nullptr, nullptr, true, EPylonConnectionMode::ConnectedButDamageAttachedOnly},
		{"300 on one enemy", 300.f, Enemy, Enemy, true, EPylonConnectionMode::ConnectedButDamageAttachedOnly},
		{"300 on two actors, in sight", 300.f, Enemy, Other, false, EPylonConnectionMode::Connected},
		{"300 on two actors, a wall between", 300.f, Enemy, Other, true, EPylonConnectionMode::NoConnection},
		{"3000 exactly", 3000.f, nullptr, nullptr, false, EPylonConnectionMode::Connected},
		{"3000.5", 3000.5f, nullptr, nullptr, false, EPylonConnectionMode::NoConnection},
	};
	for (const FCase& Case : Cases)
	{
		AGadgetTestWall* Wall = Case.bWall ? World->SpawnActor<AGadgetTestWall>(Origin + FVector(Case.Distance * 0.5f, 0.f, 0.f), FRotator::ZeroRotator) : nullptr;
		if (Wall != nullptr)
		{
			// Box extents are half sizes, so the wall is 20 thick and 1000 wide and high. For the
			// pylons 150 apart it fills 65 to 85 along the line and touches neither centre.
			Wall->Box->SetBoxExtent(FVector(10.f, 500.f, 500.f));
		}
		ATestPylon* A = AddPylon(FVector::ZeroVector, Case.StuckA);
		ATestPylon* B = AddPylon(FVector(Case.Distance, 0.f, 0.f), Case.StuckB);
		Launcher->UpdateConnections(false);
		EXPECT_EQ(ModeOf(A, B), Case.Expected) << Case.Name;
		// The launcher drops the pair before its pylons are destroyed, so the next case starts
		// with an empty list. The pass after the last case is also what leaves no connections for
		// the final check.
		Launcher->Pylons.Reset();
		Launcher->MarkConnectionsDirty();
		Launcher->UpdateConnections(false);
		A->Destroy();
		B->Destroy();
		if (Wall != nullptr)
		{
			Wall->Destroy();
		}
	}
	EXPECT_TRUE(Launcher->PylonConnections.IsEmpty());
}

TEST_F(FPylonLauncherTest, ABeamThatWouldDoubleAnotherIsADuplicateAndATriangleKeepsThree)
{
	ATestPylon* P1 = AddPylon(FVector::ZeroVector);
	ATestPylon* P2 = AddPylon(FVector(1000.f, 0.f, 0.f));
	// All three lie on one line. The beam from P1 to P3 runs over the one from P1 to P2 for 1000
	// of its 1100 units, which makes it the duplicate, while P2 and P3 are only 100 apart and fall
	// under the near rule.
	ATestPylon* P3 = AddPylon(FVector(1100.f, 0.f, 0.f));
	Settle();
	EXPECT_EQ(ModeOf(P1, P2), EPylonConnectionMode::Connected);
	EXPECT_EQ(ModeOf(P1, P3), EPylonConnectionMode::ConnectedDuplicate);
	EXPECT_EQ(ModeOf(P2, P3), EPylonConnectionMode::ConnectedButDamageAttachedOnly);

	// P3 leaves the line and stands about 943 from both others, so no beam covers another.
	// Connections are not marked dirty here: the modes have to follow a moved pylon anyway.
	P3->SetActorLocation(Origin + FVector(500.f, 800.f, 0.f));
	Settle();
	EXPECT_EQ(ModeOf(P1, P2), EPylonConnectionMode::Connected);
	EXPECT_EQ(ModeOf(P1, P3), EPylonConnectionMode::Connected);
	EXPECT_EQ(ModeOf(P2, P3), EPylonConnectionMode::Connected) << "both its pylons are in use already";
}

TEST_F(FPylonLauncherTest, FortyPylonsJoinEveryPairAndDroppedPylonsTakeTheirConnections)
{
	TArray<ATestPylon*> Added;
	for (int32 Index = 0; Index < 40; ++Index)
	{
		// On a ring of radius 1000 the widest pair is 2000 apart, well within the reach of 3000,
		// so each of the 40 * 39 / 2 = 780 pairs can connect.
		const float Angle = 2.f * PI * Index / 40.f;
		Added.Add(AddPylon(FVector(FMath::Cos(Angle), FMath::Sin(Angle), 0.f) * 1000.f));
	}
	Settle(1);
	ASSERT_EQ(Launcher->PylonConnections.Num(), 40 * 39 / 2);
	Settle();
	for (const FPylonConnection& Connection : Launcher->PylonConnections)
	{
		EXPECT_NE(Connection.Mode, EPylonConnectionMode::NoConnection) << "all within reach and in sight";
	}
	// The launcher is not told about the destroyed pylons; its next update has to find them. That
	// leaves 38 pylons and 38 * 37 / 2 = 703 pairs.
	Added[0]->Destroy();
	Added[1]->Destroy();
	Settle(1);
	EXPECT_EQ(Launcher->Pylons.Num(), 38);
	EXPECT_EQ(Launcher->PylonConnections.Num(), 38 * 37 / 2);
	EXPECT_LE(Launcher->AllParticleComponents.Num(), 40 * 39 / 2) << "effects of removed connections are reused";
}

TEST_F(FPylonLauncherTest, AtMostEightEmittersNearestFirstAndSpacedApart)
{
	const FVector Player = HostCharacter()->GetActorLocation();
	for (int32 Beam = 0; Beam < 10; ++Beam)
	{
		// X runs from -450 to 450 in steps of 100, with one pylon 600 to either side of the
		// player, so many beams cross close to the listener and compete for the emitters.
		const float X = 100.f * Beam - 450.f;
		AddPylon(Player - Origin + FVector(X, -600.f, 0.f));
		AddPylon(Player - Origin + FVector(X, 600.f, 0.f));
	}
	Settle();
	Launcher->UpdateConnections(true);
	const TArray<FPylonConnectionAudio>& Emitters = Launcher->AudioConnections;
	ASSERT_GT(Emitters.Num(), 0);
	EXPECT_LE(Emitters.Num(), 8);
	for (int32 I = 0; I < Emitters.Num(); ++I)
	{
		EXPECT_NE(Emitters[I].AkComponent, nullptr);
		if (I > 0)
		{
			EXPECT_LE(Emitters[I - 1].DistanceSquared, Emitters[I].DistanceSquared);
		}
		// Compares each pair, not just neighbours in the list: the order is by distance to the
		// listener, and two emitters far apart in it can still be close in space.
		for (int32 J = I + 1; J < Emitters.Num(); ++J)
		{
			EXPECT_GT(FVector::Dist(Emitters[I].Location, Emitters[J].Location), 150.f);
		}
	}
}

TEST_F(FPylonLauncherTest, WithoutALocalPlayerTheBeamsAreHeardWhereTheSoundEnginesListenerIs)
{
	ATestPylon* Left = AddPylon(FVector(-1000.f, 0.f, 0.f));
	ATestPylon* Right = AddPylon(FVector(1000.f, 0.f, 0.f));
	Settle();
	ASSERT_EQ(ModeOf(Left, Right), EPylonConnectionMode::Connected);
	// Without the host character the launcher has to fall back on the sound engine's listener,
	// which is cleared first so that no earlier position counts.
	HostCharacter()->Destroy();
	ZRNAudio::FAkZRNAudioDevice* Device = FAkAudioDevice::Get()->GetZRNDevice();
	Device->ClearListenerPosition();
	Launcher->UpdateConnections(true);
	EXPECT_EQ(Launcher->AudioConnections.Num(), 0) << "no player and no listener: nobody hears the beam";
	// The beam runs along X from -1000 to 1000. A listener at (300, 400, 0) projects onto it at
	// (300, 0, 0), which is where the emitter must sit.
	Device->SetListenerPosition(Origin + FVector(300.f, 400.f, 0.f));
	Launcher->UpdateConnections(true);
	ASSERT_EQ(Launcher->AudioConnections.Num(), 1);
	EXPECT_EQ(Launcher->AudioConnections[0].Location, Origin + FVector(300.f, 0.f, 0.f)) << "the beam's point nearest the listener";
	EXPECT_NE(Launcher->AudioConnections[0].AkComponent, nullptr);
}

// A pylon's developer window, drawn by the debug menu while the pylon plays and not while it
// waits in the pool or after it is gone.
TEST_F(FPylonLauncherTest, APylonShowsItsDeveloperWindowWhileItPlays)
{
	ATestPylon* Pylon = AddPylon(FVector(100.f, 0.f, 0.f));
	Pylon->bDying = true;
	Settle(1);
	FZRNDebugMenu& Menu = FZRNDebugMenu::Get();
	FImGuiHost& ImGuiHost = FImGuiHost::Get();
	// The ImGui host is shared, so its error count is compared with this starting value and not
	// with zero.
	const int32 StackErrors = ImGuiHost.GetStackErrorCount();
	FImGuiTestDriver Driver(ImGuiHost, [&Menu]() { Menu.DrawImgui(); });
	ASSERT_TRUE(Menu.IsRegistered(Pylon));
	Driver.Frame(true);
	EXPECT_TRUE(Driver.ShowedLine(TEXT("Transient id: 0"))) << TCHAR_TO_UTF8(*Driver.Shown());
	EXPECT_TRUE(Driver.ShowedLine(TEXT("Dying: yes")));
	const FVector At = Pylon->GetActorLocation();
	EXPECT_TRUE(Driver.ShowedLine(FString::Printf(TEXT("Beam origin: %s at %.1f %.1f %.1f"), *Pylon->GetRootComponent()->GetName(), At.X, At.Y, At.Z)));
	EXPECT_EQ(ImGuiHost.GetStackErrorCount(), StackErrors) << "the window leaves ImGui's stacks as it found them";
	// Going back to the pool does not destroy the actor, so the window has to be unregistered here
	// as well as on Destroy, and registered again when the pylon is reused.
	Pylon->PoolEndPlay();
	EXPECT_FALSE(Menu.IsRegistered(Pylon)) << "not while it waits in the pool";
	Pylon->PoolBeginPlay();
	EXPECT_TRUE(Menu.IsRegistered(Pylon));
	Pylon->Destroy();
	EXPECT_FALSE(Menu.IsRegistered(Pylon));
	EXPECT_FALSE(Driver.FrameShows(TEXT("Transient id: 0")));
}

TEST_F(FPylonLauncherTest, SweepsDeliverAtOnceOrWithTheNextCollection)
{
	AActor* Target = World->SpawnActor<AActor>();
	USphereComponent* Body = NewObject<USphereComponent>(Target);
	Body->InitSphereRadius(40.f);
	// A dynamic body the sight test does not see.
	Body->SetCollisionProfileName(TEXT("OverlapOnlyPlayer"));
	// A bare AActor has no root, and without one SetActorLocation moves nothing, so the body
	// becomes the root before the target is placed halfway along the beam.
	Target->SetRootComponent(Body);
	Body->RegisterComponent();
	Target->SetActorLocation(Origin + FVector(1000.f, 0.f, 0.f));
	// Sweeps look for the listed object types, so the body's own type has to be among them.
	Launcher->ObjectTypesToDamage.Add(Body->GetCollisionObjectType());
	AddPylon(FVector::ZeroVector);
	AddPylon(FVector(2000.f, 0.f, 0.f));
	Settle();

	WeaponConsoleVariables::CVarPylonLauncherUseAsyncTraces->Set(false);
	Launcher->TraceBeamHits();
	EXPECT_EQ(Launcher->Deliveries, (TArray<int32>{1}));

	WeaponConsoleVariables::CVarPylonLauncherUseAsyncTraces->Set(true);
	// An asynchronous sweep only queues its traces, so the number of deliveries stays at 1 here.
	// The world has to step once before the results can be collected.
	Launcher->TraceBeamHits();
	EXPECT_EQ(Launcher->Deliveries.Num(), 1);
	Step();
	Launcher->ProcessAsyncTraceResults();
	EXPECT_EQ(Launcher->Deliveries, (TArray<int32>{1, 1}));
}

TEST_F(FPylonLauncherTest, DamageForOneTargetAddsUpAndIsDealtAFewTargetsACall)
{
	TArray<AActor*> Targets;
	for (int32 Index = 0; Index < 5; ++Index)
	{
		Targets.Add(World->SpawnActor<AActor>());
	}
	FPylonDamageEntry Entry;
	Entry.Target = Targets[0];
	Entry.Damage = 3.f;
	Launcher->AddDamage(Entry);
	// The queued entry still has a zero location. The second call for the same target adds its
	// damage, 3 + 3 = 6, and fills in the location.
	Entry.Location = FVector(1.f, 2.f, 3.f);
	Launcher->AddDamage(Entry);
	ASSERT_EQ(Launcher->PendingDamages.Num(), 1);
	EXPECT_FLOAT_EQ(Launcher->PendingDamages[0].Damage, 6.f);
	EXPECT_EQ(Launcher->PendingDamages[0].Location, FVector(1.f, 2.f, 3.f)) << "a zero location takes the next one";
	for (int32 Index = 1; Index < 5; ++Index)
	{
		Entry.Target = Targets[Index];
		Launcher->AddDamage(Entry);
	}
	// The default limit of 2: 2, 2, 1.
	EXPECT_FALSE(Launcher->HandleDealDamage());
	EXPECT_EQ(Launcher->PendingDamages.Num(), 3);
	// The result tells whether the queue is now empty: 5 targets become 3, then 1, and only the
	// third call, which deals the last one, returns true.
	EXPECT_FALSE(Launcher->HandleDealDamage());
	EXPECT_TRUE(Launcher->HandleDealDamage());
	EXPECT_TRUE(Launcher->PendingDamages.IsEmpty());
}
