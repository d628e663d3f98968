/*
 * Runs compiled weapon scripts in a test world and checks the bullets, decals and runner state
 * they leave. Run starts a script and hands back its runner, StepScripts moves the scripts on, and
 * EndTickOnce does just the end of a step, where bullet events are handled. Bullets stay alive
 * from one case to the next within a test, so most counts are differences from a number taken
 * beforehand. Bullet kinds are told apart by speed, 1000 for one and 2000 for the other. Several
 * tests set bullet flags by hand instead of letting the world produce the hit or the death.
 */
#include "WeaponScriptWorldTest.h"
#include "WeaponScriptProbes.h"

#include "CommandScript.h"
#include "CommandScriptComponent.h"
#include "CommandScriptManager.h"
#include "Components/DecalComponent.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Weapons/WeaponCommandScript.h"
#include "Game/Weapons/WeaponCommandScriptParameters.h"
#include "GameFramework/Actor.h"
#include "GameFramework/WorldSettings.h"
#include "Materials/Material.h"
#include "UObject/Package.h"

// The runner: control flow, timing, random draws, the pool, spaces, bullet events and changes.

namespace
{
	// Speed serves as the mark of a bullet's type, with a tolerance of 1. It works as long as the
	// script does not change the speed of the bullets being counted.
	int32 CountWithSpeed(const TArray<FBulletInstance*>& Live, float Speed)
	{
		int32 Count = 0;
		for (const FBulletInstance* Bullet : Live)
		{
			Count += FMath::IsNearlyEqual(Bullet->GetSpeed(), Speed, 1.f) ? 1 : 0;
		}
		return Count;
	}

	// The fraction a fresh runner of Seed draws after skipping Skip draws.
	float NthDraw(uint32 Seed, int32 Skip)
	{
		FCommandScriptRnd Rnd(Seed);
		// With Skip at 2 the first two draws are thrown away and the third is returned.
		for (int32 Draw = 0; Draw < Skip; ++Draw)
		{
			Rnd.GetFraction();
		}
		return Rnd.GetFraction();
	}
}

// Bounds are inclusive and may run downwards, so 0 to 2 and 2 to 0 both give three rounds. The
// nested case gives 2 * (3 + 1) = 8 bullets, which fails if the inner loop touches the outer
// counter or does not start afresh in the second outer round.
TEST_F(FWeaponScriptWorldTest, LoopsRunTheirBodyOncePerIndexInEitherDirectionAndNestWithOwnCounters)
{
	const FString Bullet = MakeBulletType();
	const struct
	{
		const TCHAR* Loops;
		int32 Spawns;
	} Cases[] = {
		{TEXT("ForLoop 0 2\nSpawnBullet B Parent\nEndLoop\n"), 3},
		{TEXT("ForLoop 2 0\nSpawnBullet B Parent\nEndLoop\n"), 3},
		{TEXT("ForLoop 1 1\nSpawnBullet B Parent\nEndLoop\n"), 1},
		{TEXT("ForLoop 0 1\nForLoop 0 2\nSpawnBullet B Parent\nEndLoop\nSpawnBullet B Parent\nEndLoop\n"), 8},
		{TEXT("RandomIf 1.0\nSpawnBullet B Parent\nElse\nSpawnBullet B Parent\nSpawnBullet B Parent\nEndIf\n"), 1},
		{TEXT("RandomIf 0.0\nSpawnBullet B Parent\nElse\nSpawnBullet B Parent\nSpawnBullet B Parent\nEndIf\n"), 2},
	};
	for (const auto& Case : Cases)
	{
		// Bullets of earlier cases are still alive, so the difference is what counts.
		const int32 Before = LiveBullets().Num();
		// The B is replaced together with the blanks on both sides, so no other letter B in the
		// commands is touched.
		ASSERT_TRUE(Run(FString(Case.Loops).Replace(TEXT(" B "), *(TEXT(" ") + Bullet + TEXT(" ")))).IsValid()) << TCHAR_TO_UTF8(Case.Loops);
		StepScripts();
		EXPECT_EQ(LiveBullets().Num() - Before, Case.Spawns) << TCHAR_TO_UTF8(Case.Loops);
	}
}

// With a variance the wait is the duration plus or minus it: 2 and 0.5 give 1.5 to 2.5. A zero
// variance does not mean a fixed wait, but a draw from 0 up to, but not including, the duration.
TEST_F(FWeaponScriptWorldTest, RandomDelaysStayInsideTheirRange)
{
	// Many seeds, because a single draw could fall inside the range by chance.
	for (uint32 Seed = 1; Seed <= 40; ++Seed)
	{
		const TSharedPtr<FWeaponCommandScriptRunner> Varied = Run(TEXT("RndDelaySeconds 2 0.5\n"), Seed);
		const TSharedPtr<FWeaponCommandScriptRunner> Plain = Run(TEXT("RndDelaySeconds 2 0\n"), Seed);
		StepScripts();
		EXPECT_GE(Varied->WaitTime, 1.5f);
		EXPECT_LE(Varied->WaitTime, 2.5f);
		EXPECT_GE(Plain->WaitTime, 0.f);
		EXPECT_LT(Plain->WaitTime, 2.f);
	}
}

// A draw strictly below the probability picks the first class. At 0 even a draw of exactly 0 picks
// the second.
TEST_F(FWeaponScriptWorldTest, RandomBulletsPickTheFirstClassWhenTheDrawIsBelowItsProbability)
{
	const FString A = MakeBulletType(1000.f);
	const FString B = MakeBulletType(2000.f);
	for (const float Probability : {1.f, 0.f, 0.25f})
	{
		for (uint32 Seed = 1; Seed <= 20; ++Seed)
		{
			const int32 BeforeA = CountWithSpeed(LiveBullets(), 1000.f);
			Run(FString::Printf(TEXT("SpawnRandomBullet %s %s %f Parent\n"), *A, *B, Probability), Seed);
			StepScripts();
			// The set-up draws the aim spread (two values) before the command's draw.
			const bool bExpectA = !(Probability <= NthDraw(Seed, 2));
			// The expected side comes from repeating the runner's draws, so an extra draw added
			// before the command would break this test for some seeds.
			EXPECT_EQ(CountWithSpeed(LiveBullets(), 1000.f) - BeforeA, bExpectA ? 1 : 0) << Probability << " seed " << Seed;
		}
	}
}

// Everything random in a run comes from its seed. The pattern uses a cone direction, a random
// position, both spreads and a varied delay, so a draw from another source would show as a
// difference between the two runs of seed 7.
TEST_F(FWeaponScriptWorldTest, TheSameSeedSpawnsTheSameBulletsAtTheSameTimes)
{
	const FString Bullet = MakeBulletType();
	const FString Pattern = FString::Printf(TEXT("ForLoop 0 4\nRndConeDir 2 10\nSetRndTransformPosition (X=-5,Y=-5,Z=0) (X=5,Y=5,Z=5) ApplyLocal\nSpawnBullet %s ParentCurPos_OrgAimRot\n")
											TEXT("RndDelaySeconds 0.05 0.03\nEndLoop\n"), *Bullet);
	Parameters->SpreadOnAimDirection = FVector2D(5.f, 3.f);
	Parameters->SpreadOnBullet = FVector2D(2.f, 1.f);
	auto Record = [&](uint32 Seed) {
		TArray<FString> Spawns;
		// Bullets of earlier recordings stay in the list, so this run's bullets start at this
		// index. This counts on new bullets being added at the end and none going away during the
		// recording.
		const int32 First = LiveBullets().Num();
		Run(Pattern, Seed);
		for (int32 Step = 0; Step < 30; ++Step)
		{
			StepScripts();
			const TArray<FBulletInstance*> Live = LiveBullets();
			// Starts after the bullets already noted, so each is recorded in the step that first
			// shows it, before later movement changes its position.
			for (int32 Index = First + Spawns.Num(); Index < Live.Num(); ++Index)
			{
				// The step number is in the text, so spawn times are compared along with places
				// and directions.
				Spawns.Add(FString::Printf(TEXT("%d %s %s"), Step, *Live[Index]->Position.ToString(), *Live[Index]->Direction.ToString()));
			}
		}
		return Spawns;
	};
	const TArray<FString> First = Record(7);
	// ForLoop 0 4 is five rounds with one bullet each.
	EXPECT_EQ(First.Num(), 5);
	EXPECT_EQ(Record(7), First);
	EXPECT_NE(Record(8), First);
}

// The runner must look up the world's bullet manager again for later spawns. One kept from the
// first spawn would still get bullets after a second has taken its place.
TEST_F(FWeaponScriptWorldTest, SpawnsFollowTheBulletManagerTheWorldNamesNowAndStopWhenItHasNone)
{
	const FString Bullet = MakeBulletType(0.f, 100.f);
	// 1001 rounds with waits of at most a millisecond leave the script with spawns to make in each
	// of the steps below.
	Run(FString::Printf(TEXT("ForLoop 0 1000\nSpawnBullet %s Parent\nRndDelaySeconds 0.001 0\nEndLoop\n"), *Bullet));
	StepScripts();
	const int32 FirstCount = Bullets->GetActiveBullets().Num();
	ASSERT_GT(FirstCount, 0);
	// A second manager takes the world's place while the first still lives: the runner, which
	// found the first for its earlier spawns, spawns into the second.
	ABulletManager* Second = World->SpawnActor<ABulletManager>();
	StepScripts();
	// An unchanged count here and a count above zero for the second manager show that the spawns
	// moved over completely.
	EXPECT_EQ(Bullets->GetActiveBullets().Num(), FirstCount);
	EXPECT_GT(Second->GetActiveBullets().Num(), 0);
	// Both gone (their end of play ends their bullets): nothing is spawned into either.
	Second->Destroy();
	Bullets->Destroy();
	StepScripts();
	// A destroyed actor's memory lasts until garbage collection, so both lists can still be read.
	EXPECT_EQ(Bullets->GetActiveBullets().Num(), 0);
	EXPECT_EQ(Second->GetActiveBullets().Num(), 0);
}

// Runners take pool slots in order and go to the heap when the pool is full. The slot checks need
// a pool with no runners out at the start, while the live counts are relative to LiveBefore.
TEST_F(FWeaponScriptWorldTest, RunnersComeFromThePoolThenTheHeapAndThePoolGoesOnceItsLastRunnerReturns)
{
	const int32 LiveBefore = FWeaponCommandScriptRunner::GetNumLiveRunners();
	TArray<TSharedPtr<FCommandScriptRunner>> Held;
	for (int32 Index = 0; Index < FWeaponCommandScriptRunner::PoolSize + 1; ++Index)
	{
		// Without data and with a last index of -1 these runners have no program. They are only
		// held, not run.
		Held.Add(FWeaponCommandScriptRunner::Create(FCommandScriptContext(), nullptr, 0, -1));
	}
	EXPECT_EQ(static_cast<FWeaponCommandScriptRunner*>(Held[FWeaponCommandScriptRunner::PoolSize - 1].Get())->PoolSlot, FWeaponCommandScriptRunner::PoolSize - 1);
	// INDEX_NONE marks a runner that came from the heap. The live count includes it all the same.
	EXPECT_EQ(static_cast<FWeaponCommandScriptRunner*>(Held.Last().Get())->PoolSlot, INDEX_NONE);
	EXPECT_EQ(FWeaponCommandScriptRunner::GetNumLiveRunners(), LiveBefore + FWeaponCommandScriptRunner::PoolSize + 1);
	Held.Pop();
	EXPECT_EQ(FWeaponCommandScriptRunner::GetNumLiveRunners(), LiveBefore + FWeaponCommandScriptRunner::PoolSize);
	// A freed slot is the lowest free one and is taken again.
	Held[3].Reset();
	// The old runner has to be let go first. The pool is full here, so a runner created before the
	// reset would come from the heap and have no slot.
	Held[3] = FWeaponCommandScriptRunner::Create(FCommandScriptContext(), nullptr, 0, -1);
	EXPECT_EQ(static_cast<FWeaponCommandScriptRunner*>(Held[3].Get())->PoolSlot, 3);

	// The game instance lets the pool go while runners are out: they still work and return.
	FWeaponCommandScriptRunner::ReleasePool();
	EXPECT_FALSE(FWeaponCommandScriptRunner::HasPool());
	// Creating a runner after the release starts a new pool, which is why it gets slot 0 although
	// the old slot 0 is still held.
	const TSharedPtr<FCommandScriptRunner> Fresh = FWeaponCommandScriptRunner::Create(FCommandScriptContext(), nullptr, 0, -1);
	EXPECT_EQ(static_cast<FWeaponCommandScriptRunner*>(Fresh.Get())->PoolSlot, 0);
	// These runners return to a pool that has already been let go, and Fresh alone is left in the
	// count.
	Held.Reset();
	EXPECT_EQ(FWeaponCommandScriptRunner::GetNumLiveRunners(), LiveBefore + 1);
}

// EndPlay clears the manager's lists in the middle of the runner's own EndFrame. If that dropped
// the last reference, the rest of the step would read a runner that is already gone.
TEST_F(FWeaponScriptWorldTest, ARunnerWhoseEndOfStepEndsItsManagersPlayLastsUntilThatStepIsOver)
{
	UEndPlayAtEndOfStepScript* Probe = GetMutableDefault<UEndPlayAtEndOfStepScript>();
	// The probe is the class default object and outlives a single test. EndFrame acts only while
	// this is INDEX_NONE, so a value left from an earlier run would keep it from ending play.
	Probe->LiveAfterEndPlay = INDEX_NONE;
	const int32 LiveBefore = FWeaponCommandScriptRunner::GetNumLiveRunners();
	// Held by the manager's lists only.
	ASSERT_TRUE(Scripts->RunScript(UEndPlayAtEndOfStepScript::StaticClass(), OwnerComponent, Parameters, 1).IsValid());
	ASSERT_EQ(FWeaponCommandScriptRunner::GetNumLiveRunners(), LiveBefore + 1);
	StepScripts();
	EXPECT_EQ(Probe->LiveAfterEndPlay, LiveBefore + 1) << "the runner being read is kept through the rest of its step";
	EXPECT_EQ(FWeaponCommandScriptRunner::GetNumLiveRunners(), LiveBefore) << "and goes once the step is over";
	EXPECT_EQ(Scripts->GetNumRunners(1), 0);
}

// Each space pairs an origin with a rotation. The owner stands at (100, 0, 50) turned by 90
// degrees, so a local (10, 0, 0) points along world Y where the rotation applies and stays along X
// where it does not.
TEST_F(FWeaponScriptWorldTest, SpacesPlaceValuesInTheirFrames)
{
	// Set before Run, because the runner takes its parent transform when it is set up.
	Owner->SetActorRotation(FRotator(0.f, 90.f, 0.f));
	const TSharedPtr<FWeaponCommandScriptRunner> Runner = Run(TEXT("RndDelaySeconds 100 0\n"));
	ASSERT_TRUE(Runner.IsValid());
	const FVector Origin(100.f, 0.f, 50.f);
	const FVector V(10.f, 0.f, 0.f);
	EXPECT_TRUE(Runner->ConvertLocationSpace(V, EWeaponScriptSpaceDesc::ParentCurPos_AbsoluteRot).Equals(Origin + V, 1e-3f));
	EXPECT_TRUE(Runner->ConvertLocationSpace(V, EWeaponScriptSpaceDesc::Parent).Equals(Origin + FVector(0.f, 10.f, 0.f), 1e-3f));
	// The two spaces agree here because the owner has not turned since the runner started.
	EXPECT_TRUE(Runner->ConvertLocationSpace(V, EWeaponScriptSpaceDesc::Parent).Equals(Runner->ConvertLocationSpace(V, EWeaponScriptSpaceDesc::ParentCurPos_ParentOrgRot), 1e-4f));
	EXPECT_TRUE(Runner->ConvertLocationSpace(V, EWeaponScriptSpaceDesc::Absolute).Equals(V));
	for (const EWeaponScriptSpaceDesc Unturned : {EWeaponScriptSpaceDesc::Absolute, EWeaponScriptSpaceDesc::ParentCurPos_AbsoluteRot})
	{
		// Directions get the rotation of a space but not its origin, so these two spaces give the
		// vector back unchanged.
		EXPECT_TRUE(Runner->ConvertDirectionSpace(V, Unturned).Equals(V));
	}
	EXPECT_TRUE(Runner->ConvertDirectionSpace(V, EWeaponScriptSpaceDesc::ParentCurPos_WeaponRot).Equals(FVector(0.f, 10.f, 0.f), 1e-3f));

	// After the owner jumped and moved, a horizontal update follows it but keeps the old height.
	Owner->SetActorLocation(FVector(300.f, 40.f, 250.f));
	Runner->UpdatePosAndAim(true, false, false, EWeaponScriptUpdatePos::Horizontal, EWeaponScriptSpaceDesc::Parent);
	EXPECT_TRUE(Runner->ParentTransform.GetTranslation().Equals(FVector(300.f, 40.f, 50.f), 1e-2f));
	// X and Y were brought over by the horizontal update, so what remains is the height, from 50
	// to 250.
	Runner->UpdatePosAndAim(true, false, false, EWeaponScriptUpdatePos::Vertical, EWeaponScriptSpaceDesc::Parent);
	EXPECT_TRUE(Runner->ParentTransform.GetTranslation().Equals(FVector(300.f, 40.f, 250.f), 1e-2f));
}

// A decal's place is the script's frame followed by the command's own transform, in that order.
// Swapping the two would give another location, as the traced numbers below show.
TEST_F(FWeaponScriptWorldTest, ADecalLandsAtTheCommandsTransformAfterTheScriptsFrameAndLivesHalfASecondLonger)
{
	// The script names the material by its path, so it needs a findable object with a name of its
	// own.
	UMaterial* Material = NewObject<UMaterial>(GetTransientPackage(), TEXT("M_ScriptDecal"));
	// Without a material nothing is spawned and the script goes on.
	const TSharedPtr<FWeaponCommandScriptRunner> Runner = Run(FString::Printf(
		TEXT("SpawnDecalAtLocation None (X=1,Y=1,Z=1) (X=0,Y=0,Z=0) (Yaw=0) 1 Absolute\n"
			 "SpawnDecalAtLocation %s (X=10,Y=20,Z=30) (X=5,Y=0,Z=0) (Yaw=90) 2 ParentCurPos_AbsoluteRot\n"
			 "RndDelaySeconds 100 0\n"),
		*Material->GetPathName()));
	ASSERT_TRUE(Runner.IsValid());
	StepScripts();
	TArray<UDecalComponent*> Decals;
	// Decals spawned at a location are components of the world settings actor, not of the weapon's
	// owner.
	World->GetWorldSettings()->GetComponents(Decals);
	// The command with None as its material accounts for the count of one, not two.
	ASSERT_EQ(Decals.Num(), 1);
	const UDecalComponent* Decal = Decals[0];
	EXPECT_EQ(Decal->DecalMaterial, Material);
	EXPECT_TRUE(Decal->DecalSize.Equals(FVector(10.f, 20.f, 30.f)));
	// The script's frame first (at the owner, (100, 0, 50)), then the command's: its scale and turn
	// apply to the frame's place too.
	EXPECT_TRUE(Decal->GetComponentLocation().Equals(FVector(5.f, 1000.f, 1500.f), 1e-2f)) << TCHAR_TO_UTF8(*Decal->GetComponentLocation().ToString());
	// The location above, traced: (100, 0, 50) times the size (10, 20, 30) is (1000, 0, 1500), the
	// yaw of 90 turns that to (0, 1000, 1500), and adding (5, 0, 0) gives (5, 1000, 1500).
	EXPECT_NEAR(Decal->GetComponentRotation().Yaw, 90.f, 1e-3f);
	// The command asks for 2 seconds and half a second is added.
	EXPECT_FLOAT_EQ(Decal->GetLifeSpan(), 2.5f);

	// At 60 ticks a second 144 ticks are 2.4 s, just short of the life span, and 12 more pass it.
	TickWorld(144);
	EXPECT_TRUE(IsValid(Decal)) << "2.4 s";
	TickWorld(12);
	EXPECT_FALSE(IsValid(Decal)) << "2.6 s";
}

// The owner looks up by 30 degrees, yet the runner's frame has a pitch of 0. The parameter is set
// before Run because the frame is built there.
TEST_F(FWeaponScriptWorldTest, PitchIgnoredOnTheParametersKeepsTheParentLevel)
{
	Owner->SetActorRotation(FRotator(30.f, 0.f, 0.f));
	Parameters->bIgnoreTransformPitch = true;
	const TSharedPtr<FWeaponCommandScriptRunner> Runner = Run(TEXT("RndDelaySeconds 100 0\n"));
	EXPECT_NEAR(Runner->ParentTransform.GetRotation().Rotator().Pitch, 0.f, 1e-3f);
}

namespace
{
	// A script that spawns one bullet of A and records Event on it; the event's block spawns one
	// bullet of B, so the B bullets count the block's runs. The runner waits at its end.
	FString EventScript(const FString& A, const FString& B, const FString& Event)
	{
		// Event has to be a command that opens an event block, as the EndEvent in the text closes
		// it. The last delay keeps the script from ending right after its spawn.
		return FString::Printf(TEXT("SpawnBullet %s Absolute\n%s\nSpawnBullet %s Absolute\nEndEvent\nRndDelaySeconds 100 0\n"), *A, *Event, *B);
	}
}

// A frame with damage adds one hit, and the block runs while the count is above MinHits and not
// above MaxHits. For 1 to 3 the first hit does nothing, hits 2 and 3 run it, and the fourth finds
// no entry. For 3 to 2 no count fits. The entry is dropped once the count reaches MaxHits.
TEST_F(FWeaponScriptWorldTest, DamageActorEventsRunOnTheDamagingFramesBetweenTheirHitCounts)
{
	const FString A = MakeBulletType(1000.f);
	const FString B = MakeBulletType(2000.f);
	const struct
	{
		int32 MinHits;
		int32 MaxHits;
		// Running totals after each frame, not the runs of that frame alone.
		TArray<int32> RunsAfterFrame;
		bool bTrackedAfter;
	} Cases[] = {
		{0, 1, {1, 1, 1, 1}, false},
		{1, 3, {0, 1, 2, 2}, false},
		{3, 2, {0, 0, 0, 0}, false},
		{0, 10, {1, 2, 3, 4}, true},
	};
	for (const auto& Case : Cases)
	{
		const TSharedPtr<FWeaponCommandScriptRunner> Runner = Run(EventScript(A, B, FString::Printf(TEXT("StartBulletDamageActorEvent %d %d"), Case.MinHits, Case.MaxHits)));
		StepScripts();
		ASSERT_EQ(Runner->TrackedBullets.Num(), 1);
		FBulletInstance* Tracked = Runner->TrackedBullets[0].Bullet.Get();
		// Taken after the script has spawned its bullet and before the first hit, so B bullets of
		// earlier cases do not count.
		const int32 Before = CountWithSpeed(LiveBullets(), 2000.f);
		for (int32 Frame = 0; Frame < Case.RunsAfterFrame.Num(); ++Frame)
		{
			// The flag is set and cleared by hand around one end of step, so that each pass stands
			// for one damaging frame.
			Tracked->Flags |= FBulletInstance::Flag_DamagedThisFrame;
			Scripts->EndTickOnce(1, 1.f / 60.f);
			Tracked->Flags &= ~FBulletInstance::Flag_DamagedThisFrame;
			EXPECT_EQ(CountWithSpeed(LiveBullets(), 2000.f) - Before, Case.RunsAfterFrame[Frame]) << Case.MinHits << "-" << Case.MaxHits << " frame " << Frame;
		}
		// Only 0 to 10 still has hits to wait for after four frames.
		EXPECT_EQ(Runner->TrackedBullets.Num() == 1, Case.bTrackedAfter) << Case.MinHits << "-" << Case.MaxHits;
	}
}

TEST_F(FWeaponScriptWorldTest, KillAndDeathEventsRunForEachKillAndOnAMatchingDeath)
{
	const FString A = MakeBulletType(1000.f);
	const FString B = MakeBulletType(2000.f);
	{
		const TSharedPtr<FWeaponCommandScriptRunner> Runner = Run(EventScript(A, B, TEXT("StartBulletKillActorEvent")));
		StepScripts();
		FBulletInstance* Tracked = Runner->TrackedBullets[0].Bullet.Get();
		// The same character three times: the block runs once per entry, not once per different
		// character.
		Tracked->KilledCharacters = {Owner, Owner, Owner};
		Scripts->EndTickOnce(1, 1.f / 60.f);
		// This runner is still with the manager, so entries left here would be counted again at
		// later ends of step and add B bullets to the death cases.
		Tracked->KilledCharacters.Reset();
		EXPECT_EQ(CountWithSpeed(LiveBullets(), 2000.f), 3);
	}
	// The mask is matched by bits. The reason 4 | 64 is 68: it shares bit 4 with the mask 4 and
	// runs the block, but shares nothing with the mask 1.
	const struct
	{
		const TCHAR* Mask;
		uint8 Reason;
		int32 Runs;
	} Deaths[] = {{TEXT("4"), 4 | 64, 1}, {TEXT("1"), 4 | 64, 0}, {TEXT("2"), 2, 1}};
	for (const auto& Death : Deaths)
	{
		const int32 Before = CountWithSpeed(LiveBullets(), 2000.f);
		const TSharedPtr<FWeaponCommandScriptRunner> Runner = Run(EventScript(A, B, FString::Printf(TEXT("StartBulletDeathEvent %s"), Death.Mask)));
		StepScripts();
		FBulletInstance* Tracked = Runner->TrackedBullets[0].Bullet.Get();
		Tracked->KillReason = Death.Reason;
		Tracked->Flags |= FBulletInstance::Flag_Dying;
		Scripts->EndTickOnce(1, 1.f / 60.f);
		EXPECT_EQ(CountWithSpeed(LiveBullets(), 2000.f) - Before, Death.Runs) << TCHAR_TO_UTF8(Death.Mask);
		// A matching death ends the entry; a death of another kind leaves it until the bullet is gone.
		EXPECT_EQ(Runner->TrackedBullets.Num(), Death.Runs == 1 ? 0 : 1);
		// Without both flags the bullet counts as gone, and the entry is removed even though its
		// event never matched.
		Tracked->Flags &= ~(FBulletInstance::Flag_Alive | FBulletInstance::Flag_Dying);
		Scripts->EndTickOnce(1, 1.f / 60.f);
		EXPECT_EQ(Runner->TrackedBullets.Num(), 0);
	}
}

// The end of the commands is not the end of the runner. A tracked bullet may still need the event
// block, whose tokens and state the runner holds, so EndFrame answers Wait until no tracked bullet
// is left.
TEST_F(FWeaponScriptWorldTest, ARunnerWhoseScriptEndedStaysWhileItTracksBulletsThenGoes)
{
	const FString A = MakeBulletType(1000.f);
	const TSharedPtr<FWeaponCommandScriptRunner> Runner = Run(FString::Printf(TEXT("SpawnBullet %s Absolute\nStartBulletBounceEvent\nPushTransform\nPopTransform\nEndEvent\n"), *A));
	UWeaponCommandScript* Script = GetMutableDefault<UWeaponCommandScript>();
	StepScripts();
	EXPECT_TRUE(Runner->IsScriptDone());
	// Called directly to see the status, which the manager otherwise uses up itself.
	EXPECT_EQ(Script->EndFrame(*Runner), ECommandScriptStatus::Wait);
	EXPECT_EQ(Scripts->GetNumRunners(1), 1);
	Runner->TrackedBullets[0].Bullet.Get()->Flags &= ~FBulletInstance::Flag_Alive;
	EXPECT_EQ(Script->EndFrame(*Runner), ECommandScriptStatus::Finished);
	// The manager lets the runner go at its own end of step. The pointer held here keeps the
	// object alive, so the manager's count is checked and not the object's life.
	Scripts->EndTickOnce(1, 1.f / 60.f);
	EXPECT_EQ(Scripts->GetNumRunners(1), 0);
}

TEST_F(FWeaponScriptWorldTest, BulletChangesActOnTheLastSpawnedBullet)
{
	const FString A = MakeBulletType(1000.f);
	{
		// Dividing a speed by 0 has to give 0, not infinity or NaN.
		Run(FString::Printf(TEXT("SpawnBullet %s Absolute\nBulletChangeSpeed 0 0 Div 0 0\n"), *A));
		StepScripts();
		EXPECT_EQ(LiveBullets().Last()->GetSpeed(), 0.f);
	}
	{
		// Five rounds ask for five changes that take time, and the bullet's list ends at its
		// limit. A change with a second argument of 0, as in the block above, does not stay
		// pending.
		Run(FString::Printf(TEXT("SpawnBullet %s Absolute\nForLoop 1 5\nBulletChangeSize 2 0.5 Mul 0 0\nEndLoop\n"), *A));
		StepScripts();
		EXPECT_EQ(LiveBullets().Last()->PendingChanges.Num(), FBulletInstance::MaxPendingChanges);
	}
	{
		// The tiny variance makes the delay nearly fixed at 0.05. With 0 the wait would be drawn
		// from the whole range below 0.05 and could end too early.
		Run(FString::Printf(TEXT("SpawnBullet %s Absolute\nRndDelaySeconds 0.05 0.0001\nBulletChangeLife 1 False\n"), *A));
		StepScripts();
		FBulletInstance* Bullet = LiveBullets().Last();
		// Set while the script still waits, so the life change finds an age of 2 and puts the end
		// of life at 2 + 1 = 3.
		Bullet->Age = 2.f;
		StepScripts(5);
		EXPECT_FLOAT_EQ(Bullet->SpawnData.MaxLifeTime, 3.f);
	}
}

// The script's attachment, damage and tracking commands reach the bullet's own requests.
TEST_F(FWeaponScriptWorldTest, TheScriptsAttachDamageAndTrackingCommandsChangeTheLastSpawnedBullet)
{
	const FString A = MakeBulletType(1000.f);
	struct FCase
	{
		const TCHAR* Commands;
		// Gets the bullet after the step. The attach case captures this to compare with the
		// fixture's Owner.
		TFunction<void(const FBulletInstance&)> Check;
	};
	const FCase Cases[] = {
		{TEXT("BulletAttachToGun 0.5\n"), [this](const FBulletInstance& B) {
			 EXPECT_EQ(B.AttachObject.Get(), Owner);
			 EXPECT_FLOAT_EQ(B.AttachStrength, 0.5f);
		 }},
		{TEXT("BulletChangeAttachStrength 0.5 1\n"), [](const FBulletInstance& B) { EXPECT_EQ(B.PendingChanges.Num(), 1); }},
		{TEXT("BulletChangeDamageMultiplier 2 0 Mul 0 0\n"), [](const FBulletInstance& B) { EXPECT_FLOAT_EQ(B.SpawnData.DamageMultiplier, 2.f); }},
		{TEXT("BulletChangeTracking 0.5 2 True 0 0\nBulletChangeTrackingSpeed 10 90 0.25\n"), [](const FBulletInstance& B) {
			 EXPECT_EQ(B.SpawnData.TargetTrackingMode, EBulletTargetTrackingMode::TrackPlayers);
			 EXPECT_FLOAT_EQ(B.SpawnData.TargetTrackingStartTime, 0.5f);
			 // The end is the start plus the second argument: 0.5 + 2 = 2.5.
			 EXPECT_FLOAT_EQ(B.SpawnData.TargetTrackingEndTime, 2.5f);
			 // The 90 comes from the second command, so both commands reached the same bullet.
			 EXPECT_FLOAT_EQ(B.SpawnData.TargetTrackingTurnSpeed, 90.f);
			 EXPECT_FLOAT_EQ(B.SpawnData.TargetTrackingTurnSpeedLerpTime, 1.f) << "the first form: a ramp or none";
		 }},
	};
	for (const FCase& Case : Cases)
	{
		// The checks sit in lambdas that cannot see the case, so the trace is what names the
		// commands when one fails.
		SCOPED_TRACE(Case.Commands);
		Run(FString::Printf(TEXT("SpawnBullet %s Absolute\n%s"), *A, Case.Commands));
		StepScripts();
		Case.Check(*LiveBullets().Last());
	}
}

// A fault ends the one runner and is kept as its reason. Without the limit on tokens per step,
// 10000 * 10000 rounds with no wait would hold up the whole step.
TEST_F(FWeaponScriptWorldTest, RunawayScriptsAndJumpsOutsideTheProgramEndTheRunnerWithAnError)
{
	// Each loop within its bound, nested past the tokens a step may read.
	const TSharedPtr<FWeaponCommandScriptRunner> Runaway = Run(TEXT("ForLoop 0 9999\nForLoop 0 9999\nPushTransform\nPopTransform\nEndLoop\nEndLoop\n"));
	StepScripts();
	EXPECT_TRUE(Runaway->IsScriptDone());
	EXPECT_TRUE(Runaway->GetFaultReason().Contains(TEXT("without waiting")));

	// Programs no compile writes: a skip and a loop end that point outside the tokens.
	UWeaponCommandScript* Script = GetMutableDefault<UWeaponCommandScript>();
	// The first two programs jump past the end and before the start. The third is a loop whose end
	// command points its operand at token 4000, so the target must be checked before the loop's
	// bounds are read from it.
	const TArray<TArray<FCommandScriptToken>> Programs = {
		{TokI(75), TokI(1000)},
		{TokI(75), TokI(-5)},
		{TokI(6), TokV4(3.5f, 0.5f, 0.f, 1.f), TokI(7), TokI(4000)},
	};
	for (const TArray<FCommandScriptToken>& Tokens : Programs)
	{
		// The tokens are put in directly, since the compile step would not produce such targets.
		TSharedPtr<FCommandScriptData> Data = MakeShared<FCommandScriptData>();
		Data->Tokens = Tokens;
		FCommandScriptContext Context;
		Context.Manager = Scripts;
		Context.Owner = OwnerComponent;
		// The last argument is the index of the last opcode. Each program ends with an opcode and
		// one operand, so that is Num() - 2: 0 for two tokens, 2 for four.
		const TSharedPtr<FCommandScriptRunner> Runner = Script->CreateRunner(Context, Data, 0, Data->Tokens.Num() - 2);
		// This runner was not started through RunScript, so the script that interprets its tokens
		// is set by hand.
		Runner->Script = Script;
		Scripts->RunNow(*Runner, 1.f / 60.f);
		EXPECT_TRUE(Runner->HasFault());
		EXPECT_TRUE(Runner->IsScriptDone());
	}
}
