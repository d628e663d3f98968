// The threat manager's trackers: reported threats, beams, bullets and their sweeps, damage shapes,
// and the threat component that reports for an enemy.
#include "EnemyWorldTest.h"
#include "EnemyThreatTestTypes.h"

#include "Camera/PlayerCameraManager.h"
#include "CorvainGameState.h"
#include "CorvainHelperLibrary.h"
#include "Game/Bullets/BeamInstance.h"
#include "Game/Bullets/BeamManager.h"
#include "Game/Bullets/BulletInstance.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Damage/DamageShapeComponent.h"
#include "Game/Damage/DamageShapeManager.h"
#include "Game/Damage/DamageShapeType.h"
#include "Game/Damage/DamageSpline.h"
#include "Game/Enemies/ThreatComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Logging/CapturedLog.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"

#include <gtest/gtest.h>

namespace
{
	// The host's pawn at the origin looking along +X, a threat manager on the game state with the
	// on-screen filter off unless a test turns it on.
	class FThreatManagerTest : public FEnemyWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FEnemyWorldTest::SetUp();
			Player = PlaceHost(FVector::ZeroVector);
			// No floor: the pawn stays where it is put.
			Player->GetCharacterMovement()->SetMovementMode(MOVE_None);
			Threats = NewObject<UEnemyTestThreatManager>(GameState());
			Threats->RegisterComponent();
			Threats->bIgnoreOnScreenThreat = false;
		}

		// The table is one flat array of three bands with 30 sectors each, so Level(1, 7) reads
		// entry 37. Ranged reports, beams and bullets are expected in band 0, melee in band 1 and
		// damage shapes in band 2.
		float Level(int32 Band, int32 Sector) const { return Threats->GetThreatLevels()[Band * 30 + Sector]; }
		// The sector of a point around the pawn at the origin.
		static int32 Sector(const FVector& Point) { return static_cast<int32>((FMath::Atan2(-Point.Y, -Point.X) + PI) / (2.f * PI / 30.f)) % 30; }

		// The entries above zero, as (entry, weight).
		TMap<int32, float> Written() const
		{
			TMap<int32, float> Result;
			const TArray<float>& Levels = Threats->GetThreatLevels();
			for (int32 Entry = 0; Entry < Levels.Num(); ++Entry)
			{
				// An entry of exactly 0 counts as not written, so an empty map means that no
				// threat shows in any band.
				if (Levels[Entry] > 0.f)
				{
					Result.Add(Entry, Levels[Entry]);
				}
			}
			return Result;
		}


		APlayerCharacter* Player = nullptr;
		UEnemyTestThreatManager* Threats = nullptr;
	};

	// A point on the ground plane at the given distance from the origin. The tests mostly use (1,
	// 0.1), about 5.7 degrees, which lies in the middle of sector 0; a point on the X axis itself
	// would sit on the border between two sectors.
	FVector Toward(float X, float Y, float Distance) { return FVector(X, Y, 0.f).GetSafeNormal() * Distance; }
}

TEST_F(FThreatManagerTest, AReportIsWeighedByItsKindLevelDistanceAndFacing)
{
	struct FCase
	{
		const char* Name;
		EThreatType Type;
		EThreatLevel Level;
		FVector Location;
		// Along the unit direction from the threat to the pawn: 1 at it, -1 away, 0 none.
		float Facing;
		int32 Entry;
		float Weight;
	};
	const FVector AtMin = Toward(-1.f, -0.1f, 100.f);
	// Melee weighs 1 whatever its level, distance or facing. A low ranged threat starts from 0.5
	// and falls off with distance: 425 lies half-way between 100 and 750, so 0.5 x 0.5 = 0.25.
	// Facing away takes it to 0, while a medium one keeps its full weight at 2000 even when facing
	// away. A threat at the pawn's own place has no direction and therefore no sector.
	const FCase Cases[] = {
		{"melee in direction (1, 0.1)", EThreatType::MELEE, EThreatLevel::LOW, Toward(1.f, 0.1f, 300.f), 0.f, 30 + 0, 1.f},
		{"melee in direction (0.1, 1)", EThreatType::MELEE, EThreatLevel::NONE, Toward(0.1f, 1.f, 300.f), -1.f, 30 + 7, 1.f},
		{"melee in direction (-1, -0.1)", EThreatType::MELEE, EThreatLevel::HIGH, Toward(-1.f, -0.1f, 5000.f), 0.f, 30 + 15, 1.f},
		{"a medium ranged threat far away", EThreatType::RANGE, EThreatLevel::MEDIUM, Toward(1.f, 0.1f, 2000.f), -1.f, 0, 1.f},
		{"a low ranged threat at the inner distance facing the pawn", EThreatType::RANGE, EThreatLevel::LOW, AtMin, 1.f, 15, 0.5f},
		{"the same facing away", EThreatType::RANGE, EThreatLevel::LOW, AtMin, -1.f, INDEX_NONE, 0.f},
		{"a low ranged threat half-way out, facing", EThreatType::RANGE, EThreatLevel::LOW, Toward(-1.f, -0.1f, 425.f), 1.f, 15, 0.25f},
		{"a low ranged threat without a direction", EThreatType::RANGE, EThreatLevel::LOW, AtMin, 0.f, 15, 0.5f},
		{"a low damage shape past the outer distance", EThreatType::DAMAGESHAPE, EThreatLevel::LOW, Toward(1.f, 0.1f, 800.f), 1.f, INDEX_NONE, 0.f},
		{"a low bullet report is not weighed by distance", EThreatType::BULLET, EThreatLevel::LOW, Toward(1.f, 0.1f, 2000.f), -1.f, 0, 0.5f},
		{"a threat on the pawn", EThreatType::MELEE, EThreatLevel::HIGH, FVector::ZeroVector, 0.f, INDEX_NONE, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		// The pawn is at the origin, so the negated location points from the threat to the pawn. A
		// Facing of 0 gives a zero velocity, which stands for a threat without a direction.
		const FVector Velocity = Case.Facing * (-Case.Location).GetSafeNormal();
		Threats->AddThreat(Player, Case.Type, Case.Location, Velocity, Case.Level, nullptr);
		// A report counts for one frame. The next step builds the table anew, so no case sees the
		// entry of the one before.
		Step();
		const TMap<int32, float> Levels = Written();
		if (Case.Entry == INDEX_NONE)
		{
			EXPECT_EQ(Levels.Num(), 0) << Case.Name;
			continue;
		}
		ASSERT_EQ(Levels.Num(), 1) << Case.Name;
		ASSERT_TRUE(Levels.Contains(Case.Entry)) << Case.Name;
		EXPECT_NEAR(Levels[Case.Entry], Case.Weight, 1e-4f) << Case.Name;
	}

	// A velocity too short to have a direction, but not zero, turns the threat away.
	Threats->AddThreat(Player, EThreatType::RANGE, AtMin, FVector(1e-9f, 0.f, 0.f), EThreatLevel::LOW, nullptr);
	// A velocity of exactly zero at this same place gave 0.5 in the table above, so the two must
	// not be treated alike.
	Step();
	EXPECT_EQ(Written().Num(), 0);
}

TEST_F(FThreatManagerTest, OnlyThreatsAtTheLocalPawnOrAnyoneAreKeptAndTheListIsBounded)
{
	APawn* Other = World->SpawnActor<APawn>(FVector(500.f, 0.f, 0.f), FRotator::ZeroRotator);
	const FVector Place = Toward(1.f, 0.1f, 300.f);
	Threats->AddThreat(Player, EThreatType::MELEE, Place, FVector::ZeroVector, EThreatLevel::LOW, Other);
	// Checked before any step: a report aimed at another pawn is turned down in AddThreat() itself
	// and does not wait for the next frame.
	EXPECT_EQ(Threats->GetNumPendingThreats(), 0) << "aimed at another pawn";
	Threats->AddThreat(Player, EThreatType::MELEE, Place, FVector::ZeroVector, EThreatLevel::LOW, Player);
	Threats->AddThreat(Player, EThreatType::MELEE, Place, FVector::ZeroVector, EThreatLevel::LOW, nullptr);
	EXPECT_EQ(Threats->GetNumPendingThreats(), 2);
	Step();
	EXPECT_EQ(Threats->GetNumPendingThreats(), 0) << "handled in the next frame";
	// Both reports fell on the same entry, and it still reads 1, not 2.
	EXPECT_FLOAT_EQ(Level(1, 0), 1.f);

	{
		FCapturedLog Log(TEXT("LogThreatManager"));
		// Ten reports more than the list holds. They are dropped, and together they log one
		// warning, not ten. The list is left full for the next part.
		for (int32 Index = 0; Index < UThreatManager::MaxThreats + 10; ++Index)
		{
			Threats->AddThreat(Player, EThreatType::MELEE, Place, FVector::ZeroVector, EThreatLevel::LOW, nullptr);
		}
		EXPECT_EQ(Threats->GetNumPendingThreats(), UThreatManager::MaxThreats);
		EXPECT_EQ(Log.CountLinesWith("Threat list full"), 1) << "one warning";
	}

	// Without a pawn, reports are not kept, and those waiting are dropped.
	Host->UnPossess();
	// The list was still full from the loop above. A frame without a pawn has to empty it, or the
	// old reports would show up once the pawn is possessed again.
	Step();
	EXPECT_EQ(Threats->GetNumPendingThreats(), 0);
	Threats->AddThreat(Player, EThreatType::MELEE, Place, FVector::ZeroVector, EThreatLevel::LOW, nullptr);
	EXPECT_EQ(Threats->GetNumPendingThreats(), 0);
	Host->Possess(Player);
	Step();
	EXPECT_EQ(Written().Num(), 0) << "nothing piled up while there was no pawn";
}

TEST_F(FThreatManagerTest, ThreatsInsideThePlayersViewAreIgnored)
{
	Threats->bIgnoreOnScreenThreat = true;
	// The camera manager updates its view as the world ticks, so a frame passes before its
	// rotation is read.
	Step();
	// Both points are taken from the camera's own rotation and not from the pawn's facing, because
	// the camera's view decides what is on screen.
	const FVector Ahead = Player->GetActorLocation() + Host->PlayerCameraManager->GetCameraRotation().Vector() * 800.f;
	const FVector Behind = Player->GetActorLocation() - Host->PlayerCameraManager->GetCameraRotation().Vector() * 800.f;
	ASSERT_TRUE(UCorvainHelperLibrary::IsLocationOnScreen(Host, Ahead));
	EXPECT_FALSE(UCorvainHelperLibrary::IsLocationOnScreen(Host, Behind));
	EXPECT_FALSE(UCorvainHelperLibrary::IsLocationOnScreen(nullptr, Ahead));
	Threats->AddThreat(Player, EThreatType::MELEE, Ahead, FVector::ZeroVector, EThreatLevel::LOW, nullptr);
	// The filter works when the report comes in, so an on-screen threat never reaches the waiting
	// list.
	EXPECT_EQ(Threats->GetNumPendingThreats(), 0);
	Threats->AddThreat(Player, EThreatType::MELEE, Behind, FVector::ZeroVector, EThreatLevel::LOW, nullptr);
	EXPECT_EQ(Threats->GetNumPendingThreats(), 1);
}

TEST_F(FThreatManagerTest, ABeamWarnsByHowCloseItPassesAndWhetherItComesTowardThePawn)
{
	ABeamManager* Beams = World->SpawnActor<ABeamManager>();
	// The beams stay as the test sets them.
	Beams->SetActorTickEnabled(false);
	struct FCase
	{
		const char* Name;
		FVector Origin;
		FVector End;
		// In these cases 1 is a beam that can hurt the player and 2 one that hurts enemies only.
		uint8 DamageTarget;
		bool bGeneratesThreat;
		int32 Sector;
		float Weight;
	};
	// Passing 400 away from 894 units out at 26.6 degrees: (1 - 290 / 900) x 0.894.
	const float Passing = (1.f - 290.f / 900.f) * 800.f / FMath::Sqrt(800.f * 800.f + 400.f * 400.f);
	// The passing beam weighs about 0.678 for its distance times 0.894 for its direction, 0.606 in
	// all. Its entry is sector 7, which is where the beam comes closest to the pawn, at (0, 400)
	// or 90 degrees; its origin at (-800, 400) would lie in sector 12. The beam that points away
	// has the same origin and fails on direction alone.
	const FCase Cases[] = {
		{"passing at 400", FVector(-800.f, 400.f, 0.f), FVector(200.f, 400.f, 0.f), 1, true, 7, Passing},
		{"pointing away", FVector(-800.f, 400.f, 0.f), FVector(-1800.f, 400.f, 0.f), 1, true, INDEX_NONE, 0.f},
		{"touching the pawn", FVector(-800.f, 50.f, 0.f), FVector(800.f, 50.f, 0.f), 1, true, INDEX_NONE, 0.f},
		{"past its outer distance", FVector(-800.f, 1200.f, 0.f), FVector(800.f, 1200.f, 0.f), 1, true, INDEX_NONE, 0.f},
		{"a beam that hurts enemies only", FVector(-800.f, 400.f, 0.f), FVector(200.f, 400.f, 0.f), 2, true, INDEX_NONE, 0.f},
		{"a beam that makes no threat", FVector(-800.f, 400.f, 0.f), FVector(200.f, 400.f, 0.f), 1, false, INDEX_NONE, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		UBeamInstance* Beam = NewObject<UBeamInstance>(Beams);
		Beam->BeamParams.Origin = Case.Origin;
		Beam->BeamParams.CollisionRadius = 10.f;
		Beam->BeamParams.DamageTarget = Case.DamageTarget;
		Beam->BeamParams.bGeneratesThreat = Case.bGeneratesThreat;
		Beam->BeamEndLocation = Case.End;
		Beam->bBeamActive = true;
		// Assigning a new list also takes out the beam of the case before, so one beam at a time
		// is weighed.
		Beams->LiveBeams = {Beam};
		Step();
		const TMap<int32, float> Levels = Written();
		if (Case.Sector == INDEX_NONE)
		{
			EXPECT_EQ(Levels.Num(), 0) << Case.Name;
			continue;
		}
		ASSERT_EQ(Levels.Num(), 1) << Case.Name;
		EXPECT_NEAR(Level(0, Case.Sector), Case.Weight, 1e-4f) << Case.Name;
		// The beam stays in LiveBeams, so the empty table below comes from the flag and not from
		// its removal.
		Beam->bBeamActive = false;
		Step();
		EXPECT_EQ(Written().Num(), 0) << Case.Name << ": an inactive beam";
	}
}

namespace
{
	// Bullets that stand still where they are fired (the bullet manager does not tick), a wall
	// the test may put up, and the pawn's capsule at the origin.
	class FThreatBulletTest : public FThreatManagerTest
	{
	protected:
		virtual void SetUp() override
		{
			FThreatManagerTest::SetUp();
			ResetBullets();
			Shooter = World->SpawnActor<AActor>();
		}

		// A new bullet manager without bullets in place of the last.
		void ResetBullets()
		{
			// The first call comes from SetUp(), when there is no manager to remove yet.
			if (Bullets != nullptr)
			{
				Bullets->Destroy();
			}
			Bullets = World->SpawnActor<ABulletManager>();
			// With its tick off the manager does not move or age the bullets, so positions stay
			// exact over the frames a sweep needs.
			Bullets->SetActorTickEnabled(false);
		}

		FBulletInstance* Fire(const FVector& Location, const FVector& Direction = FVector(1.f, 0.f, 0.f), uint8 DamageTarget = 1)
		{
			FBulletSpawnData Data;
			Data.Speed = 1000.f;
			Data.CollisionRadius = 5.f;
			Data.DamageTarget = DamageTarget;
			// Ties the bullet to its shooter. A report made with the same actor as its source lets
			// the threat manager look at that shooter's bullets from farther away.
			Data.InstigatorActor = Shooter;
			return Bullets->SpawnBullet(Data, Location, Direction.Rotation(), Direction).Get();
		}

		// The frame that sweeps, then the frame that reads the sweeps.
		void SweepAndRead() { Step(2); }

		ABulletManager* Bullets = nullptr;
		AActor* Shooter = nullptr;
	};
}

TEST_F(FThreatBulletTest, ABulletOnCourseWarnsByItsSweepOneFrameLater)
{
	// Stands between the pawn and the bullet that comes from -Y. The other bullets travel along X
	// at Y = 20 or more and never meet it.
	SpawnWall(FVector(20.f, -300.f, 0.f), FVector(100.f, 10.f, 200.f));
	struct FCase
	{
		const char* Name;
		FVector Location;
		FVector Direction;
		uint8 DamageTarget;
		float Weight;
	};
	// 600 / 608.3, about 0.986. The bullet passes 100 to the side, so its sweep misses the pawn,
	// and the weight is the cosine between its flight and the direction to the pawn.
	const float Cosine = 600.f / FMath::Sqrt(600.f * 600.f + 100.f * 100.f);
	const FCase Cases[] = {
		{"a sweep that reaches the pawn", FVector(-600.f, 20.f, 0.f), FVector(1.f, 0.f, 0.f), 1, 1.f},
		{"a sweep that finds nothing gives its cosine", FVector(-600.f, 100.f, 0.f), FVector(1.f, 0.f, 0.f), 1, Cosine},
		{"a wall short of the pawn", FVector(20.f, -600.f, 0.f), FVector(0.f, 1.f, 0.f), 1, 0.f},
		{"flying away", FVector(-600.f, 20.f, 0.f), FVector(-1.f, 0.f, 0.f), 1, 0.f},
		{"passing too far to the side", FVector(-600.f, 400.f, 0.f), FVector(1.f, 0.f, 0.f), 1, 0.f},
		{"a bullet that cannot hurt the player", FVector(-600.f, 20.f, 0.f), FVector(1.f, 0.f, 0.f), 2, 0.f},
		{"a bullet beyond the bullet distance", FVector(-1100.f, 20.f, 0.f), FVector(1.f, 0.f, 0.f), 1, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		ResetBullets();
		// Two frames let a sweep from the last case come back and the table empty itself before
		// the next bullet is fired.
		Step(2);
		FBulletInstance* Bullet = Fire(Case.Location, Case.Direction, Case.DamageTarget);
		ASSERT_NE(Bullet, nullptr) << Case.Name;
		Step();
		// The sweep is asked for in this frame and answered at its end, so the table can show it
		// in the following frame at the earliest.
		EXPECT_EQ(Written().Num(), 0) << Case.Name << ": nothing before the sweep is read";
		Step();
		const TMap<int32, float> Levels = Written();
		if (Case.Weight == 0.f)
		{
			EXPECT_EQ(Levels.Num(), 0) << Case.Name;
			continue;
		}
		ASSERT_EQ(Levels.Num(), 1) << Case.Name;
		// The sector is that of the bullet's own position, not of the point its path reaches:
		// (-600, 20) is at about 178 degrees, so sector 14.
		EXPECT_NEAR(Level(0, Sector(Case.Location)), Case.Weight, 1e-4f) << Case.Name;
	}
}

TEST_F(FThreatBulletTest, AThreateningShootersBulletsAreLookedAtFromFarther)
{
	// 1,500 away: beyond the bullet distance, and its 1.5-second path ends 0.5 s short of the pawn.
	const FVector Far(-2000.f, -20.f, 0.f);
	Fire(Far);
	SweepAndRead();
	EXPECT_EQ(Written().Num(), 0) << "a shooter nobody fears";
	for (int32 Frame = 0; Frame < 3; ++Frame)
	{
		// Reported anew each frame because a report lasts a single one. After the shooter is known
		// as a threat, its bullet still needs one frame to be swept and one to be read. The report
		// itself is melee and lands in band 1, so it cannot be mistaken for the bullet's entry in
		// band 0.
		Threats->AddThreat(Shooter, EThreatType::MELEE, FVector(-3000.f, -300.f, 0.f), FVector::ZeroVector, EThreatLevel::HIGH, nullptr);
		Step();
	}
	EXPECT_FLOAT_EQ(Level(0, Sector(Far)), 1.f) << "five times the look-ahead reaches the pawn";

	// A bullet that tells no end of its path looks ahead its warning time.
	ResetBullets();
	Step(3);
	const FVector Near(-600.f, 20.f, 0.f);
	FBulletInstance* LockedOn = Fire(Near);
	// With this flag GetPredictedEndPoint() returns false, so the manager has no end point to work
	// with and must take the look-ahead from its own time.
	LockedOn->Flags |= FBulletInstance::Flag_LockedOn;
	SweepAndRead();
	EXPECT_FLOAT_EQ(Level(0, Sector(Near)), 1.f);
}

TEST_F(FThreatBulletTest, WhileASweepIsOutTheTableHoldsAndALostAnswerFreezesNothing)
{
	Fire(FVector(-600.f, 100.f, 0.f));
	Threats->AddThreat(Player, EThreatType::MELEE, Toward(1.f, 0.1f, 300.f), FVector::ZeroVector, EThreatLevel::LOW, nullptr);
	// The manager's own frames, without the world's end of frame that runs the sweeps.
	Threats->TickComponent(1.f / 60.f, LEVELTICK_All, nullptr);
	ASSERT_EQ(Threats->GetNumRunningSweeps(), 1);
	// A copy, since it is compared with the table after the next tick.
	const TArray<float> Before = Threats->GetThreatLevels();
	EXPECT_FLOAT_EQ(Before[30], 1.f);
	Threats->AddThreat(Player, EThreatType::MELEE, Toward(0.1f, 1.f, 300.f), FVector::ZeroVector, EThreatLevel::LOW, nullptr);
	// The sweep has not been answered, so this tick must neither rebuild the table nor use up the
	// new report. A table built now would drop the bullet for a frame and make its warning
	// flicker.
	Threats->TickComponent(1.f / 60.f, LEVELTICK_All, nullptr);
	EXPECT_EQ(Threats->GetThreatLevels(), Before) << "the previous table while the sweep is out";
	EXPECT_EQ(Threats->GetNumPendingThreats(), 1) << "reports wait";
	// Runs the waiting sweeps and delivers their answers by hand, which the end of a world frame
	// would otherwise do.
	World->RunAsyncCollisionQueries();
	EXPECT_EQ(Threats->GetNumRunningSweeps(), 0);
	Threats->TickComponent(1.f / 60.f, LEVELTICK_All, nullptr);
	EXPECT_FLOAT_EQ(Level(1, 7), 1.f) << "the waiting report";
	// The bullet at (-600, 100) is at about 170.5 degrees, which falls in sector 14.
	EXPECT_GT(Level(0, 14), 0.9f) << "the bullet's cosine";

	// The manager leaves play with a sweep out and comes back: the old answer counts nothing.
	Threats->TickComponent(1.f / 60.f, LEVELTICK_All, nullptr);
	ASSERT_EQ(Threats->GetNumRunningSweeps(), 1);
	// The count goes back to 0 at once, but the sweep is still queued in the world and will be
	// answered later.
	Threats->EndPlay(EEndPlayReason::RemovedFromWorld);
	EXPECT_EQ(Threats->GetNumRunningSweeps(), 0);
	Threats->BeginPlay();
	Threats->TickComponent(1.f / 60.f, LEVELTICK_All, nullptr);
	ASSERT_EQ(Threats->GetNumRunningSweeps(), 1) << "a new sweep";
	// Answers the sweep from before EndPlay() as well as the new one. If the old answer were
	// counted too, the count would end at -1 and not at 0.
	World->RunAsyncCollisionQueries();
	EXPECT_EQ(Threats->GetNumRunningSweeps(), 0) << "only the new sweep's answer counted";
	// The table stands still while the count is not 0, so a new report that gets through shows
	// that the manager is not stuck.
	Threats->AddThreat(Player, EThreatType::MELEE, Toward(0.1f, 1.f, 300.f), FVector::ZeroVector, EThreatLevel::LOW, nullptr);
	Step();
	EXPECT_FLOAT_EQ(Level(1, 7), 1.f) << "the table goes on";
}

namespace
{
	class FThreatDamageShapeTest : public FThreatManagerTest
	{
	protected:
		virtual void SetUp() override
		{
			FThreatManagerTest::SetUp();
			Shapes = World->SpawnActor<ADamageShapeManager>();
			// One type object shared by each shape that AddShape() makes, so a change to its
			// DamageTarget or its spline reaches shapes that already exist.
			Type = NewObject<UThreatTestShapeType>();
			Type->DamageTarget = 1;
		}

		// A shape whose owner stands at OwnerLocation, its closest point to the pawn at Closest.
		UDamageShapeComponent* AddShape(const FVector& OwnerLocation, const FVector& Closest)
		{
			AActor* Owner = World->SpawnActor<AActor>();
			UDamageShapeComponent* Shape = NewObject<UDamageShapeComponent>(Owner);
			Shape->Data = Type;
			Owner->SetRootComponent(Shape);
			Shape->RegisterComponent();
			// A plain actor has no place of its own until it has a root component, so it can be
			// moved only after the shape has become its root.
			Owner->SetActorLocation(OwnerLocation);
			// The closest point is put in by hand together with slice index 0, so a test can
			// choose it freely, even on the far side of the pawn.
			Shape->ClosestPointsToPlayers.Add(Player, {Closest, 0});
			return Shape;
		}

		ADamageShapeManager* Shapes = nullptr;
		UDamageShapeType* Type = nullptr;
	};
}

TEST_F(FThreatDamageShapeTest, AShapeWarnsByTheDistanceToItsEdgeOnTheSideAwayFromItsOwner)
{
	EXPECT_EQ(ADamageShapeManager::Get(Player), Shapes);
	struct FCase
	{
		const char* Name;
		FVector Owner;
		FVector Closest;
		float Weight;
	};
	// The weight falls in a line from 1 at 200 to 0 at 3000, so 1000 out gives 1 - 800 / 2800,
	// about 0.71. Closer than 200 it is 0 and not 1. In the last row the edge is 500 away, well
	// within range, and is refused because it lies on the opposite side of the pawn from the
	// owner.
	const FCase Cases[] = {
		{"1,000 out", Toward(1.f, 0.1f, 1500.f), Toward(1.f, 0.1f, 1000.f), 1.f - 800.f / 2800.f},
		{"within the inner distance", Toward(1.f, 0.1f, 1500.f), Toward(1.f, 0.1f, 150.f), 0.f},
		{"past the outer distance", Toward(1.f, 0.1f, 4000.f), Toward(1.f, 0.1f, 3100.f), 0.f},
		{"the pawn between the owner and the edge", Toward(1.f, 0.1f, 1500.f), Toward(-1.f, -0.1f, 500.f), 0.f},
	};
	for (const FCase& Case : Cases)
	{
		UDamageShapeComponent* Shape = AddShape(Case.Owner, Case.Closest);
		ASSERT_TRUE(Shapes->DamageShapeList.Contains(Shape)) << Case.Name;
		Step();
		const TMap<int32, float> Levels = Written();
		if (Case.Weight == 0.f)
		{
			EXPECT_EQ(Levels.Num(), 0) << Case.Name;
		}
		else
		{
			ASSERT_EQ(Levels.Num(), 1) << Case.Name;
			EXPECT_NEAR(Level(2, 0), Case.Weight, 1e-4f) << Case.Name;
		}
		// The shape has to go before the next case, or its entry would still be in the table then.
		Shape->GetOwner()->Destroy();
		Step();
		EXPECT_FALSE(Shapes->DamageShapeList.Contains(Shape)) << Case.Name << ": leaves the list";
	}

	// The same places as the first case, which gave a weight, so each empty table below comes from
	// the one thing changed before it.
	UDamageShapeComponent* Shape = AddShape(Toward(1.f, 0.1f, 1500.f), Toward(1.f, 0.1f, 1000.f));
	Shape->SetComponentTickEnabled(false);
	Step();
	EXPECT_EQ(Written().Num(), 0) << "a shape that does not tick";
	Shape->SetComponentTickEnabled(true);
	Type->DamageTarget = 2;
	Step();
	EXPECT_EQ(Written().Num(), 0) << "a shape that hurts enemies only";
	Type->DamageTarget = 1;
	Shape->ClosestPointsToPlayers.Reset();
	EXPECT_TRUE(Shape->GetClosestPointOnDamageShapeToPlayer(Player).Equals(Shape->GetComponentLocation()));
	Step();
	// Without a kept point the distance is measured to the shape itself, 1500 out: 1 - (1500 -
	// 200) / 2800, about 0.54.
	EXPECT_NEAR(Level(2, 0), 1.f - 1300.f / 2800.f, 1e-4f) << "no point kept: the shape's own place";
}

TEST_F(FThreatDamageShapeTest, ItsSoundPlaysFromTheOutlineAroundTheNearestPointAndItsColourIsItsMaterials)
{
	UDamageShapeComponent* Shape = AddShape(FVector::ZeroVector, FVector(300.f, 0.f, 0.f));
	FVector Centre;
	FVector Left;
	FVector Right;
	Shape->GetAudioPoints(Player, 0.25f, Centre, Left, Right);
	EXPECT_TRUE(Left.Equals(Centre) && Right.Equals(Centre)) << "no silhouette: all at the closest point";
	EXPECT_TRUE(Centre.Equals(FVector(300.f, 0.f, 0.f)));

	ADamageSpline* Spline = World->SpawnActor<AThreatTestSpline>();
	Spline->Slices.SetNum(40);
	Type->SplineInstance = Spline;
	for (int32 Index = 0; Index < 40; ++Index)
	{
		FSliceData Slice;
		// The X position equals the slice's index, so a returned point tells which slice it came
		// from.
		Slice.Position = FVector(Index, 0.f, 0.f);
		Shape->CurSliceDataList.Add(Slice);
	}
	// A quarter of 40 slices is 10 to each side of the nearest one. Right is 38 - 10 = 28, and
	// Left is 38 + 10 = 48, which wraps round the closed outline to 8.
	Shape->ClosestPointsToPlayers[Player].SliceIndex = 38;
	Shape->GetAudioPoints(Player, 0.25f, Centre, Left, Right);
	EXPECT_TRUE(Left.Equals(FVector(8.f, 0.f, 0.f))) << TCHAR_TO_UTF8(*Left.ToString());
	EXPECT_TRUE(Right.Equals(FVector(28.f, 0.f, 0.f))) << TCHAR_TO_UTF8(*Right.ToString());
	Shape->GetAudioPoints(nullptr, 0.25f, Centre, Left, Right);
	EXPECT_TRUE(Centre.Equals(Shape->GetComponentLocation())) << "no point kept for that player";

	EXPECT_EQ(Shape->GetColor(), FLinearColor(1.f, 0.f, 0.f, 1.f)) << "no dynamic material";
	UMaterial* Material = NewObject<UMaterial>();
	UMaterialInstanceDynamic* Dynamic = Shape->CreateDynamicMaterialInstance(0, Material);
	// Having a dynamic material is not enough: until its "color" parameter can be read, the shape
	// still answers red.
	EXPECT_EQ(Shape->GetColor(), FLinearColor(1.f, 0.f, 0.f, 1.f)) << "a dynamic material without the parameter";
	Dynamic->SetVectorParameterValue(TEXT("color"), FLinearColor(0.f, 1.f, 0.f, 1.f));
	EXPECT_EQ(Shape->GetColor(), FLinearColor(0.f, 1.f, 0.f, 1.f));
}

TEST_F(FThreatManagerTest, AnEnemysThreatComponentReportsForItsDurationWhileVisibleAsAThreat)
{
	// Without an AI controller class nothing else steers the enemy, so its threat starts and stops
	// when the test says so.
	AEnemyTestEnemy* Enemy = SpawnEnemy(Toward(1.f, 0.1f, 300.f), [](AEnemyTestEnemy* New) { New->AIControllerClass = nullptr; });
	UThreatComponent* Threat = Enemy->FindComponentByClass<UThreatComponent>();
	ASSERT_NE(Threat, nullptr);
	Threat->StartThreat(EThreatType::MELEE, EThreatLevel::LOW, 0.5f);
	EXPECT_EQ(Threats->GetNumPendingThreats(), 1) << "at once";
	// The threat lasts 0.5 s, or 30 frames. It is still reported after 15 and is over after 45.
	Step(15);
	EXPECT_FLOAT_EQ(Level(1, 0), 1.f);
	Step(30);
	EXPECT_EQ(Written().Num(), 0) << "run out";
	EXPECT_FALSE(Threat->IsComponentTickEnabled());

	Enemy->SetCurrentTarget(World->SpawnActor<APawn>());
	Threat->StartThreat(EThreatType::MELEE, EThreatLevel::LOW, 0.5f);
	Step();
	EXPECT_EQ(Written().Num(), 0) << "its target is someone else";
	// The threat was still running while it was aimed elsewhere, so it shows again without another
	// StartThreat().
	Enemy->SetCurrentTarget(Player);
	Step();
	EXPECT_FLOAT_EQ(Level(1, 0), 1.f);
	Threat->StopThreat();
	Step();
	EXPECT_EQ(Written().Num(), 0) << "stopped";
	// A stopped threat looks like one that has run out: its time is at or past its duration.
	EXPECT_GE(Threat->GetTime(), Threat->GetDuration());

	Threat->StartThreat(EThreatType::MELEE, EThreatLevel::LOW, 0.f);
	Step(2);
	EXPECT_FALSE(Threat->IsComponentTickEnabled()) << "no duration: one report";
	Threat->Deactivate();
	Threat->StartThreat(EThreatType::MELEE, EThreatLevel::LOW, 1.f);
	// The steps above have already used up the earlier reports, so a count of 0 means that this
	// call added none.
	EXPECT_EQ(Threats->GetNumPendingThreats(), 0) << "an inactive component";
}
