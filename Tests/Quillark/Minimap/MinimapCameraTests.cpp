// The painter's camera rig: minimap space and back, the zoom clamp, the pan easing back to the
// player and the glide of a big map back to the player.
#include "GameFramework/SpringArmComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "MinimapTestTypes.h"
#include "MinimapWorldTest.h"
#include "UI/Map/MinimapPainter.h"

namespace
{
	// Adds to the minimap world fixture a way to call the painter's protected steps and a player
	// for it to follow.
	class FMinimapCameraTest : public FMinimapWorldTest
	{
	protected:
		// The painter's protected steps, as its tick runs them.
		struct FAccess : AMinimapPainter
		{
			// Naming the member through the derived class is what makes the protected function
			// reachable. The pointer still belongs to the base class, so it can be called on a
			// plain AMinimapPainter, and no FAccess object is ever made.
			static void Pan(AMinimapPainter& P, const FVector& Target) { (P.*(&FAccess::PanMinimapTouchpadOffsetTowardPoint))(Target); }
			static bool OutOfRange(const AMinimapPainter& P, const FVector& Position, float Range) { return (P.*(&FAccess::IsPlayerOutOfRange))(Position, Range); }
		};

		APlayerCharacter* GivePlayer(const FVector& Location)
		{
			FActorSpawnParameters Parameters;
			// Without this, something in the way at the location could block or shift the spawn,
			// and the tests rely on the exact position.
			Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			APlayerCharacter* Player = World->SpawnActor<APlayerCharacter>(APlayerCharacter::StaticClass(), FTransform(Location), Parameters);
			// Hands the player to the painter directly, so the painter does not have to find one.
			// Tests that skip this function run without a player.
			Painter->CachedPlayer = Player;
			return Player;
		}
	};
}

TEST_F(FMinimapCameraTest, WorldAndMinimapSpaceMapOntoEachOther)
{
	struct FCase
	{
		float Radius;
		float Size;
		FVector World;
		FVector Minimap;
	};
	// The mapping is (world + radius) / (2 * radius) * size, the same on all three axes. For
	// -7500: 7500 / 30000 * 100 = 25. A point outside the radius is not clamped: 30000 gives 45000
	// / 30000 * 100 = 150.
	const FCase Cases[] = {
		{15000.f, 100.f, FVector(15000.f, -15000.f, 0.f), FVector(100.f, 0.f, 50.f)},
		{15000.f, 100.f, FVector(-7500.f, 30000.f, 15000.f), FVector(25.f, 150.f, 100.f)},
		{1000.f, 10.f, FVector(500.f, 0.f, -1000.f), FVector(7.5f, 5.f, 0.f)},
	};
	for (const FCase& Case : Cases)
	{
		Painter->MapQueryRadius = Case.Radius;
		Painter->MapSize3d = Case.Size;
		const FVector Mapped = Painter->MapWorldToMinimap3d(Case.World);
		EXPECT_TRUE(Mapped.Equals(Case.Minimap, 1e-3f)) << *Case.World.ToString() << " -> " << *Mapped.ToString();
		// The tolerance is wider on the way back, because one map unit is 300 world units in the
		// first two cases and rounding grows with it.
		EXPECT_TRUE(Painter->MinimapToWorld(Mapped).Equals(Case.World, 1e-2f)) << *Case.World.ToString();
	}
}

TEST_F(FMinimapCameraTest, ARangeOfNoWidthMapsToItsEnds)
{
	// The world range then runs from 0 to 0, and the formula would divide by its width. 0 and 5
	// are at or past the top and give the full size of 100; -0.5 is below and gives 0.
	Painter->MapQueryRadius = 0.f;
	EXPECT_EQ(Painter->MapWorldToMinimap3d(FVector(0.f, 5.f, -0.5f)), FVector(100.f, 100.f, 0.f)) << "at or past the top the size, below it 0";
	Painter->MapQueryRadius = 15000.f;
	// The same in the other direction: a map of no size sends 0 and above to +radius and anything
	// below to -radius.
	Painter->MapSize3d = 0.f;
	EXPECT_EQ(Painter->MinimapToWorld(FVector(0.f, 1.f, -1.f)), FVector(15000.f, 15000.f, -15000.f));
}

TEST_F(FMinimapCameraTest, ZoomIsClampedToItsBounds)
{
	// Each pair is the zoom asked for and the arm length expected. The bounds are -20 and 500, and
	// a value on the bound is kept.
	const TPair<float, float> Cases[] = {{1000.f, 500.f}, {-50.f, -20.f}, {75.f, 75.f}, {500.f, 500.f}};
	for (const TPair<float, float>& Case : Cases)
	{
		Painter->SetZoomDistance(Case.Key);
		EXPECT_FLOAT_EQ(Painter->SpringArmComponent->TargetArmLength, Case.Value) << Case.Key;
	}
	// The default is a value of its own: the last zoom set above was 500, and it still reads 75.
	EXPECT_FLOAT_EQ(Painter->GetDefaultZoomMiniMap(), 75.f);
}

TEST_F(FMinimapCameraTest, AReleasedPanEasesBackToThePlayerAFractionAFrame)
{
	Painter->TouchpadInputOffset = FVector(1.f, 0.f, 0.f);
	Frames(1);
	// One frame removes a twentieth of the offset: 1 - 0.05 = 0.95.
	EXPECT_TRUE(Painter->TouchpadInputOffset.Equals(FVector(0.95f, 0.f, 0.f), 1e-6f)) << *Painter->TouchpadInputOffset.ToString();
	// While the touchpad is in use the easing is off, so three more frames leave the offset where
	// it was.
	Painter->SetTouchPadInputActive(true);
	Frames(3);
	EXPECT_TRUE(Painter->TouchpadInputOffset.Equals(FVector(0.95f, 0.f, 0.f), 1e-6f)) << "a held pan stays";
	// The target equals the current offset, so the step has no distance to cover and must not
	// disturb the value.
	FAccess::Pan(*Painter, FVector(0.95f, 0.f, 0.f));
	EXPECT_TRUE(Painter->TouchpadInputOffset.Equals(FVector(0.95f, 0.f, 0.f), 1e-6f)) << "already there";
}

TEST_F(FMinimapCameraTest, WithoutAPlayerTheRigQueriesAnswerNothing)
{
	// Any real player would be out of a range of 0 from this far away, so false can only come from
	// the missing player.
	EXPECT_FALSE(FAccess::OutOfRange(*Painter, FVector(1e6f), 0.f));
	EXPECT_EQ(Painter->GetPlayerLocation(), FVector::ZeroVector);
	EXPECT_EQ(Painter->GetPlayerDirection(), FVector::ZeroVector);
	// Panning is allowed here, so that the missing player is the one thing left to stop the glide.
	Painter->bAllowMapPanning = true;
	Painter->ResetMinimapCameraTarget(false, 0.f);
	EXPECT_FALSE(Painter->bLerpingTowardTarget);
}

TEST_F(FMinimapCameraTest, TheGlideBackNeedsPanningAllowedAndEndsAtItsTarget)
{
	GivePlayer(FVector(3000.f, -1500.f, 0.f));
	Painter->ResetMinimapCameraTarget(false, 0.f);
	EXPECT_FALSE(Painter->bLerpingTowardTarget) << "panning not allowed yet";

	Painter->bAllowMapPanning = true;
	FMinimapPainterTestAccess::SetMode(*Painter, EMinimapMode::Pause);
	// Moves the focus off the player, so that the glide has a distance to cover and its end can be
	// told from its start.
	Painter->SetMinimapFocusWorldLocation(FVector::ZeroVector);
	Painter->ResetMinimapCameraTarget(true, 0.f);
	ASSERT_TRUE(Painter->bLerpingTowardTarget);
	// A glide of no length lands on its target on its first step, then ends.
	Painter->LerpTowardTargetPointAndRotation(DeltaSeconds);
	// The arm's location is in minimap space and is turned back into world space to compare it
	// with the player. The tolerance of 1 world unit is a small fraction of a map unit.
	const FVector Focus = Painter->MinimapToWorld(Painter->SpringArmComponent->GetRelativeLocation());
	EXPECT_TRUE(Focus.Equals(FVector(3000.f, -1500.f, 0.f), 1.f)) << *Focus.ToString();
	EXPECT_FLOAT_EQ(Painter->SpringArmComponent->TargetArmLength, Painter->DefaultZoomPauseMap);
	// Arriving and ending are separate steps: the first call reaches the target, and this one
	// clears the flag and sets the progress back to 0.
	Painter->LerpTowardTargetPointAndRotation(DeltaSeconds);
	EXPECT_FALSE(Painter->bLerpingTowardTarget);
	EXPECT_FLOAT_EQ(Painter->LerpProgress, 0.f);
}

TEST_F(FMinimapCameraTest, TheMinimapFollowsAndTurnsWithThePlayer)
{
	APlayerCharacter* Player = GivePlayer(FVector(1500.f, 3000.f, 0.f));
	// One frame is enough: the arm goes straight to the player's mapped position, with no easing.
	Frames(1);
	EXPECT_TRUE(Painter->SpringArmComponent->GetRelativeLocation().Equals(Painter->MapWorldToMinimap3d(Player->GetActorLocation()), 1e-3f));
	EXPECT_FLOAT_EQ(Painter->GetMinimapRotation().Pitch, -40.f);
	EXPECT_EQ(Painter->LastCameraRotation, Painter->GetMinimapRotation());
}

TEST_F(FMinimapCameraTest, TheViewTypeDecidesHowTheMinimapTurnsAndABigMapTakesTheCamerasHeading)
{
	struct FCase
	{
		EMinimapViewType Type;
		FRotator Expected;
	};
	const FCase Cases[] = {
		{EMinimapViewType::MVT_Isometric, FRotator(-40.f, 0.f, 0.f)},
		{EMinimapViewType::MVT_TopDown, FRotator(-90.f, 0.f, 0.f)},
		{EMinimapViewType::MVT_IsometricRotating, FRotator(-40.f, 30.f, 0.f)},
		{EMinimapViewType::MVT_TopDownRotating, FRotator(-90.f, 30.f, 0.f)},
	};
	APlayerCharacter* Player = GivePlayer(FVector::ZeroVector);
	// Pitch 10, yaw 30 and roll 5 differ from each other, so a mix-up would show. Only the yaw may
	// reach the minimap, and only for the two rotating types.
	Player->RemoteCameraRotation = FRotator(10.f, 30.f, 5.f);
	for (const FCase& Case : Cases)
	{
		// Starts each case from a heading that no case expects, so that a rotation left over from
		// the case before cannot pass.
		Painter->SpringArmComponent->SetWorldRotation(FRotator(0.f, 123.f, 0.f));
		Painter->MinimapViewType = Case.Type;
		Frames(1);
		// Compared by the axes they turn to: looking straight down, yaw and roll are one turn.
		const FRotator Got = Painter->GetMinimapRotation();
		// At a pitch of -90 different yaw and roll values can describe the same orientation. Two
		// turned axes fix it completely, which comparing the angles would not.
		EXPECT_TRUE(Got.RotateVector(FVector::ForwardVector).Equals(Case.Expected.RotateVector(FVector::ForwardVector), 1e-3f)) << static_cast<int32>(Case.Type) << ": " << *Got.ToString();
		EXPECT_TRUE(Got.RotateVector(FVector::RightVector).Equals(Case.Expected.RotateVector(FVector::RightVector), 1e-3f)) << static_cast<int32>(Case.Type) << ": " << *Got.ToString();
	}
	// A big map opens at the camera's heading and then stays where the menus put it.
	Player->RemoteCameraRotation = FRotator(0.f, 75.f, 0.f);
	FMinimapPainterTestAccess::SetMode(*Painter, EMinimapMode::Pause);
	Frames(1);
	// The heading is taken over once, in the first frame after the switch to the pause map,
	// together with the pitch of -40.
	EXPECT_TRUE(Painter->GetMinimapRotation().Equals(FRotator(-40.f, 75.f, 0.f), 1e-2f)) << *Painter->GetMinimapRotation().ToString();
	Player->RemoteCameraRotation = FRotator(0.f, 10.f, 0.f);
	Frames(1);
	// The camera has since turned to 10, but the open map keeps the 75 it started with.
	EXPECT_NEAR(Painter->GetMinimapRotation().Yaw, 75.f, 1e-2f);
}
