/*
 * Checks how an offset moves the player's mesh away from its base location and how the spring
 * returns it. Offsets go in through SetRelativeMeshOffset on the host's character; the stored
 * offset is read back through the test access, and MeshShift shows whether the mesh component
 * followed it. The spring is switched by a global tweakable, so the fixture turns it off again
 * after each test.
 */
#include "PlayerWorldTest.h"
#include "Player/PlayerCharacterTestAccess.h"

#include "Components/SkeletalMeshComponent.h"
#include "Game/Components/PlayerMovementTweakables.h"
#include "PlayerTestTypes.h"

namespace
{
	class FPlayerMeshOffsetTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Character = HostCharacter();
			ASSERT_NE(Character, nullptr);
		}

		virtual void TearDown() override
		{
			// TearDown also runs when an assertion ended the test early, so a failed spring test
			// cannot leave the spring on for the next one.
			PlayerMovementTweakables::MeshOffsetSpringActive.GetMutable() = false;
			FPlayerWorldTest::TearDown();
		}

		FVector MeshShift() const { return Character->GetMesh()->GetRelativeLocation() - Character->GetMeshBaseRelativeLocation(); }

		APlayerTestCharacter* Character = nullptr;
	};
}

// What an offset becomes: limited to 150 across and 55 up or down, turned into the actor's frame
// from the world's, and nothing below a unit unless it adds to the running offset.
TEST_F(FPlayerMeshOffsetTest, AnOffsetIsLimitedTurnedIntoTheActorsFrameAndIgnoredBelowAUnit)
{
	// The limit across applies to the horizontal length, not to each axis: (120, 160) is 200 long,
	// so it shrinks by 150/200 to (90, 120). At yaw 90 the actor faces world +Y, so a world offset
	// of 100 along Y becomes 100 along its own X.
	const struct
	{
		FVector Offset;
		float ActorYaw;
		bool bLocalSpace;
		bool bAdditive;
		FVector Expected;
	} Cases[] = {
		{FVector(0.f, 0.f, -40.f), 0.f, false, false, FVector(0.f, 0.f, -40.f)},
		{FVector(0.f, 0.f, -80.f), 0.f, false, false, FVector(0.f, 0.f, -55.f)},
		{FVector(200.f, 0.f, 0.f), 0.f, false, false, FVector(150.f, 0.f, 0.f)},
		{FVector(120.f, 160.f, 0.f), 0.f, true, false, FVector(90.f, 120.f, 0.f)},
		{FVector(0.f, 100.f, 0.f), 90.f, false, false, FVector(100.f, 0.f, 0.f)},
		{FVector(0.5f, 0.f, 0.f), 0.f, false, false, FVector::ZeroVector},
		{FVector(0.5f, 0.f, 0.f), 0.f, false, true, FVector(0.5f, 0.f, 0.f)},
	};
	for (const auto& Case : Cases)
	{
		// Every row starts from no offset; otherwise an additive row would build on what the row
		// before it left.
		Character->ResetMeshOffset();
		Character->SetActorRotation(FRotator(0.f, Case.ActorYaw, 0.f));
		Character->SetRelativeMeshOffset(Case.Offset, Case.bLocalSpace, 100.f, Case.bAdditive, true);
		EXPECT_TRUE(FPlayerCharacterTestAccess::GetMeshOffset(*Character).Equals(Case.Expected, 1e-3f)) << TCHAR_TO_UTF8(*Case.Offset.ToString()) << " -> " << TCHAR_TO_UTF8(*FPlayerCharacterTestAccess::GetMeshOffset(*Character).ToString());
		EXPECT_TRUE(MeshShift().Equals(Case.Expected, 1e-3f)) << TCHAR_TO_UTF8(*Case.Offset.ToString());
	}
}

// With the spring on, the offset returns without overshooting and snaps home once under a unit.
TEST_F(FPlayerMeshOffsetTest, TheSpringBringsTheMeshBackWithoutOvershooting)
{
	PlayerMovementTweakables::MeshOffsetSpringActive.GetMutable() = true;
	Character->SetRelativeMeshOffset(FVector(0.f, 0.f, -40.f), false, 0.f, false, false);
	float Previous = -40.f;
	int32 Frames = 0;
	// The cap of 1200 frames is 20 seconds at 60 Hz, so a spring that never settles fails the test
	// instead of hanging it.
	while (!FPlayerCharacterTestAccess::GetMeshOffset(*Character).IsZero() && Frames < 1200)
	{
		Character->UpdateMeshOffset(1.f / 60.f);
		// Z starts at -40 and may neither fall from one frame to the next nor rise above 0. The
		// two bounds together rule out both swinging back and passing home.
		ASSERT_GE(FPlayerCharacterTestAccess::GetMeshOffset(*Character).Z, Previous) << "frame " << Frames;
		ASSERT_LE(FPlayerCharacterTestAccess::GetMeshOffset(*Character).Z, 0.f) << "frame " << Frames;
		Previous = FPlayerCharacterTestAccess::GetMeshOffset(*Character).Z;
		++Frames;
	}
	EXPECT_TRUE(FPlayerCharacterTestAccess::GetMeshOffset(*Character).IsZero());
	EXPECT_TRUE(MeshShift().IsZero());
	EXPECT_GT(Frames, 30) << "a spring, not a snap";
	EXPECT_LT(Frames, 1200);
}
