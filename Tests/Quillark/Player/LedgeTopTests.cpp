// The ledge-top search's fan: which direction wins, and the tops, walls and places it turns down.
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "CorvainGeometryUtil.h"
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"

#include <gtest/gtest.h>

namespace
{
	// The search's settings the cases vary; the rest are the vault's.
	struct FSearch
	{
		int32 Iterations = 2;
		float TopAngleReject = 30.1f;
		float MaxWallFaceAngle = 35.f;
		float MinWallNormalHeadingDelta = 90.f;
	};

	// The host's character with its feet at the origin, facing +X; ledges are placed so that the
	// fan's columns (the radius plus 15 out, at -30, 0 and +30 degrees) land on them.
	class FLedgeTopTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Character = HostCharacter();
			ASSERT_NE(Character, nullptr);
			Radius = Character->GetCapsuleComponent()->GetScaledCapsuleRadius();
			HalfHeight = Character->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
			Character->SetActorLocation(FVector(0.f, 0.f, HalfHeight), false, nullptr, ETeleportType::TeleportPhysics);
			Reach = Radius + 15.f;
			// Between the capsule's front and the outer columns.
			Face = Radius + 0.5f * (Reach * 0.866f - Radius);
		}

		// A block whose face towards the character stands at Face, its top at Top, spanning Y; a
		// rotated one turns about the edge between that face and its top.
		APlayerTestBlock* Ledge(float MinY, float MaxY, float Top = 60.f, const FRotator& Rotation = FRotator::ZeroRotator)
		{
			const FVector HalfExtent(200.f, 0.5f * (MaxY - MinY), Top * 0.5f);
			const FVector Edge(Face, 0.5f * (MinY + MaxY), Top);
			const FVector Center = Edge - Rotation.RotateVector(FVector(-HalfExtent.X, 0.f, HalfExtent.Z));
			APlayerTestBlock* Block = APlayerTestBlock::Spawn(World, Center, HalfExtent);
			Block->SetActorRotation(Rotation);
			Block->SetActorLocation(Center);
			return Block;
		}

		bool Find(const FSearch& Search = FSearch())
		{
			return UCorvainGeometryUtil::FindLedgeTop(Character, FRotator::ZeroRotator, 60.f, Search.Iterations, 15.f, 0.1f, 0.9f, true, true, Search.TopAngleReject,
				Search.MaxWallFaceAngle, 25.f, Search.MinWallNormalHeadingDelta, Stand, WallTop, WallNormal);
		}

		APlayerTestCharacter* Character = nullptr;
		float Radius = 0.f;
		float HalfHeight = 0.f;
		float Reach = 0.f;
		float Face = 0.f;
		FVector Stand;
		FVector WallTop;
		FVector WallNormal;
	};
}

TEST_F(FLedgeTopTest, TheDirectionNearestTheMiddleWinsAndTheLeftOneATie)
{
	Ledge(-500.f, 500.f);
	ASSERT_TRUE(Find());
	EXPECT_NEAR(Stand.Y, 0.f, 0.5f) << "all three found: the middle";
	EXPECT_NEAR(WallTop.X, Face, 0.5f);
	EXPECT_NEAR(WallTop.Z, 60.f, 0.5f) << "the wall's top is the top's height";
	EXPECT_TRUE(WallNormal.Equals(FVector(-1.f, 0.f, 0.f), 1e-3f));
	EXPECT_NEAR(Stand.X, Face + 25.f, 1.f) << "the capsule stands MinSize beyond the face";
	EXPECT_NEAR(Stand.Z, 60.f + HalfHeight + 1.f, 1.f);

	FSearch Single;
	Single.Iterations = 0;
	ASSERT_TRUE(Find(Single)) << "no iterations: the facing alone";
	EXPECT_NEAR(Stand.Y, 0.f, 0.5f);
}

TEST_F(FLedgeTopTest, OnlyTheOuterDirectionsFindATopAndTheLeftOneWins)
{
	// A gap round the middle column.
	Ledge(-500.f, -0.25f * Reach);
	Ledge(0.25f * Reach, 500.f);
	ASSERT_TRUE(Find());
	EXPECT_LT(Stand.Y, -0.25f * Reach) << "left: the first direction of the fan";
	FSearch Single;
	Single.Iterations = 0;
	EXPECT_FALSE(Find(Single));
	EXPECT_EQ(Stand, FVector::ZeroVector) << "nothing found: zero outputs";
	EXPECT_EQ(WallTop, FVector::ZeroVector);
}

TEST_F(FLedgeTopTest, TopsWallsAndPlacesThatAreTurnedDown)
{
	struct FCase
	{
		const char* Name;
		// The block's pitch: negative leans its face back, positive overhangs it.
		float Pitch;
		float CeilingZ;
		FSearch Search;
		bool bFound;
	};
	const auto With = [](float TopAngleReject, float MaxWallFaceAngle, float HeadingDelta)
	{
		FSearch Search;
		Search.TopAngleReject = TopAngleReject;
		Search.MaxWallFaceAngle = MaxWallFaceAngle;
		Search.MinWallNormalHeadingDelta = HeadingDelta;
		return Search;
	};
	const FCase Cases[] = {
		{"a level ledge", 0.f, 0.f, With(30.1f, 35.f, 90.f), true},
		{"a top tilted 20 under a 30.1 limit", -20.f, 0.f, With(30.1f, 35.f, 90.f), true},
		{"a top tilted 20 over a 15 limit", -20.f, 0.f, With(15.f, 35.f, 90.f), false},
		{"a face leaning back 20 over a 15 limit", -20.f, 0.f, With(30.1f, 15.f, 90.f), false},
		{"an overhanging face passes a 15 limit", 20.f, 0.f, With(30.1f, 15.f, 90.f), true},
		{"a wall facing the character: 180 from the heading", 0.f, 0.f, With(30.1f, 35.f, 179.f), true},
		{"a heading difference above 180 turns every wall down", 0.f, 0.f, With(30.1f, 35.f, 181.f), false},
		{"no heading test", 0.f, 0.f, With(30.1f, 35.f, 0.f), true},
		{"a ceiling leaves no room for the capsule", 0.f, 60.f + 1.5f * HalfHeight, With(30.1f, 35.f, 90.f), false},
	};
	for (const FCase& Case : Cases)
	{
		APlayerTestBlock* Block = Ledge(-500.f, 500.f, 60.f, FRotator(Case.Pitch, 0.f, 0.f));
		APlayerTestBlock* Ceiling = Case.CeilingZ > 0.f ? APlayerTestBlock::Spawn(World, FVector(Face + 200.f, 0.f, Case.CeilingZ + 20.f), FVector(200.f, 500.f, 20.f)) : nullptr;
		EXPECT_EQ(Find(Case.Search), Case.bFound) << Case.Name;
		Block->Destroy();
		if (Ceiling != nullptr)
		{
			Ceiling->Destroy();
		}
	}
}
