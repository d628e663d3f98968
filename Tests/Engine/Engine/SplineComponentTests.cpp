#include "Components/SplineComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Private/MapFileLoader.h"
#include "SplineTestActors.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdlib.h>

ASplineTestActor::ASplineTestActor()
{
	Spline = CreateDefaultSubobject<USplineComponent>(TEXT("Spline"));
	RootComponent = Spline;
}

namespace
{
	constexpr float Radius = 1000.f;
	const float NaN = std::numeric_limits<float>::quiet_NaN();

	class FSplineComponentTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override { World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("SplineTestMap")); }
		virtual void TearDown() override
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		USplineComponent* SpawnSpline(const TArray<FVector>& Points, bool bClosed, const FTransform& Transform = FTransform::Identity)
		{
			ASplineTestActor* Actor = World->SpawnActor<ASplineTestActor>(ASplineTestActor::StaticClass(), Transform);
			Actor->Spline->SetClosedLoop(bClosed, false);
			Actor->Spline->SetSplinePoints(Points, ESplineCoordinateSpace::Local);
			return Actor->Spline;
		}

		USplineComponent* SpawnCircle()
		{
			return SpawnSpline({FVector(Radius, 0.f, 0.f), FVector(0.f, Radius, 0.f), FVector(-Radius, 0.f, 0.f), FVector(0.f, -Radius, 0.f)}, true);
		}

		UWorld* World = nullptr;
	};

	void ExpectNear(const FVector& Actual, const FVector& Expected, float Tolerance, const FString& What)
	{
		EXPECT_TRUE(Actual.Equals(Expected, Tolerance)) << *What << ": " << *Actual.ToString() << " against " << *Expected.ToString();
	}
}

// Four points on a circle, closed, with the engine's auto tangents: each quarter is a Hermite
// segment with tangents as long as the radius, which runs inside the circle (the five-point
// Gauss-Legendre length agrees with a fine integral of that curve, 5945.07); tangents of
// 4(sqrt 2 - 1) radii make it the circle, 2 pi r within 0.1 %. The quarters lie at the points,
// with the right vector pointing into a counter-clockwise loop.
TEST_F(FSplineComponentTest, ACircleOfFourPointsMeasuresAndPlacesItsQuarters)
{
	USplineComponent* Spline = SpawnCircle();
	const float Length = Spline->GetSplineLength();
	EXPECT_NEAR(Length, 5945.07f, 5945.07f * 0.001f);
	EXPECT_FLOAT_EQ(Spline->GetDistanceAlongSplineAtSplinePoint(4), Length) << "a closed loop's last entry is the loop's end";
	struct FCase
	{
		float Fraction;
		FVector Location;
		FVector Right;
	};
	const FCase Cases[] = {
		{0.f, FVector(Radius, 0.f, 0.f), FVector(-1.f, 0.f, 0.f)},
		{0.25f, FVector(0.f, Radius, 0.f), FVector(0.f, -1.f, 0.f)},
		{0.5f, FVector(-Radius, 0.f, 0.f), FVector(1.f, 0.f, 0.f)},
		{0.75f, FVector(0.f, -Radius, 0.f), FVector(0.f, 1.f, 0.f)},
		{1.f, FVector(Radius, 0.f, 0.f), FVector(-1.f, 0.f, 0.f)},
	};
	for (const FCase& Case : Cases)
	{
		const float Distance = Case.Fraction * Length;
		const FString What = FString::Printf(TEXT("at %.2f of the length"), Case.Fraction);
		ExpectNear(Spline->GetLocationAtDistanceAlongSpline(Distance, ESplineCoordinateSpace::World), Case.Location, 0.5f, What);
		ExpectNear(Spline->GetRightVectorAtDistanceAlongSpline(Distance, ESplineCoordinateSpace::World), Case.Right, 1e-3f, What);
		ExpectNear(Spline->GetDirectionAtDistanceAlongSpline(Distance, ESplineCoordinateSpace::World), Case.Right ^ FVector(0.f, 0.f, 1.f), 1e-3f, What);
	}

	// The quarter's middle is the curve's point nearest anything on its diagonal.
	ExpectNear(Spline->FindLocationClosestToWorldLocation(FVector(2000.f, 2000.f, 0.f), ESplineCoordinateSpace::World), FVector(625.f, 625.f, 0.f), 0.5f,
		TEXT("closest to the diagonal"));
	EXPECT_NEAR(Spline->FindInputKeyClosestToWorldLocation(FVector(2000.f, 2000.f, 0.f)), 0.5f, 1e-4f);

	const float Handle = 4.f * (FMath::Sqrt(2.f) - 1.f) * Radius;
	for (int32 Index = 0; Index < 4; ++Index)
	{
		FInterpCurvePointVector& Point = Spline->SplineCurves.Position.Points[Index];
		Point.InterpMode = CIM_CurveUser;
		Point.ArriveTangent = Point.LeaveTangent = FVector(-Point.OutVal.Y, Point.OutVal.X, 0.f).GetSafeNormal() * Handle;
	}
	Spline->UpdateSpline();
	EXPECT_NEAR(Spline->GetSplineLength(), 2.f * PI * Radius, 2.f * PI * Radius * 0.001f) << "user tangents are kept";
}

// The table maps distance to input key linearly between its samples, clamped at its ends; a NaN
// distance is the start.
TEST_F(FSplineComponentTest, InputKeysAtDistancesFollowTheTable)
{
	USplineComponent* Spline = SpawnCircle();
	const TArray<FInterpCurvePointFloat>& Table = Spline->SplineCurves.ReparamTable.Points;
	ASSERT_EQ(Table.Num(), 4 * 10 + 1);
	const float Length = Spline->GetSplineLength();
	struct FCase
	{
		float Distance;
		float Key;
	};
	const FCase Cases[] = {
		{0.f, 0.f},
		{Length, 4.f},
		{-50.f, 0.f},
		{Length + 50.f, 4.f},
		{NaN, 0.f},
		{0.5f * (Table[3].InVal + Table[4].InVal), 0.35f},
		{Table[17].InVal, 1.7f},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_NEAR(Spline->GetInputKeyAtDistanceAlongSpline(Case.Distance), Case.Key, 1e-4f) << Case.Distance;
	}
	ExpectNear(Spline->GetLocationAtDistanceAlongSpline(NaN, ESplineCoordinateSpace::Local), FVector(Radius, 0.f, 0.f), 1e-3f, TEXT("a NaN distance"));
	ExpectNear(Spline->GetLocationAtSplineInputKey(NaN, ESplineCoordinateSpace::Local), FVector(Radius, 0.f, 0.f), 1e-3f, TEXT("a NaN key"));
	ExpectNear(Spline->FindLocationClosestToWorldLocation(FVector(NaN, 0.f, 0.f), ESplineCoordinateSpace::Local), FVector(Radius, 0.f, 0.f), 1e-3f,
		TEXT("a NaN location"));
}

// A straight spline of two points runs at even speed: distance d lies d along it. Under a turned,
// scaled owner the queries answer in world units and directions, and points given in world space
// land where they were given.
TEST_F(FSplineComponentTest, AStraightSplineInLocalAndWorldSpace)
{
	USplineComponent* Local = SpawnSpline({FVector::ZeroVector, FVector(1000.f, 0.f, 0.f)}, false);
	EXPECT_NEAR(Local->GetSplineLength(), 1000.f, 1e-2f);
	for (const float Distance : {0.f, 250.f, 600.f, 1000.f})
	{
		ExpectNear(Local->GetLocationAtDistanceAlongSpline(Distance, ESplineCoordinateSpace::Local), FVector(Distance, 0.f, 0.f), 0.05f,
			FString::Printf(TEXT("at %.0f"), Distance));
	}
	ExpectNear(Local->FindLocationClosestToWorldLocation(FVector(300.f, 500.f, 0.f), ESplineCoordinateSpace::World), FVector(300.f, 0.f, 0.f), 0.05f,
		TEXT("closest to a point beside it"));
	ExpectNear(Local->FindLocationClosestToWorldLocation(FVector(-300.f, 500.f, 0.f), ESplineCoordinateSpace::World), FVector::ZeroVector, 0.05f,
		TEXT("closest to a point before it"));

	// Straight up, the frame takes its rule for an X along Z: Y from world X crossed with it.
	USplineComponent* Upright = SpawnSpline({FVector::ZeroVector, FVector(0.f, 0.f, 1000.f)}, false);
	ExpectNear(Upright->GetRightVectorAtDistanceAlongSpline(500.f, ESplineCoordinateSpace::Local), FVector(0.f, -1.f, 0.f), 1e-4f, TEXT("right, upright"));
	ExpectNear(Upright->GetRightVectorAtDistanceAlongSpline(500.f, ESplineCoordinateSpace::Local),
		Upright->GetQuaternionAtSplineInputKey(0.5f, ESplineCoordinateSpace::Local).GetAxisY(), 1e-4f, TEXT("right, the frame's Y"));

	const FTransform Owner(FRotator(0.f, 90.f, 0.f), FVector(100.f, 200.f, 0.f), FVector(2.f));
	USplineComponent* Turned = SpawnSpline({FVector::ZeroVector, FVector(1000.f, 0.f, 0.f)}, false, Owner);
	EXPECT_NEAR(Turned->GetSplineLength(), 2000.f, 0.05f) << "lengths are world lengths";
	ExpectNear(Turned->GetLocationAtDistanceAlongSpline(1000.f, ESplineCoordinateSpace::World), FVector(100.f, 1200.f, 0.f), 0.1f, TEXT("halfway, world"));
	ExpectNear(Turned->GetLocationAtDistanceAlongSpline(1000.f, ESplineCoordinateSpace::Local), FVector(500.f, 0.f, 0.f), 0.05f, TEXT("halfway, local"));
	ExpectNear(Turned->GetDirectionAtDistanceAlongSpline(1000.f, ESplineCoordinateSpace::World), FVector(0.f, 1.f, 0.f), 1e-4f, TEXT("direction, world"));
	ExpectNear(Turned->GetRightVectorAtDistanceAlongSpline(1000.f, ESplineCoordinateSpace::World), FVector(-1.f, 0.f, 0.f), 1e-4f, TEXT("right, world"));
	ExpectNear(Turned->GetRightVectorAtDistanceAlongSpline(1000.f, ESplineCoordinateSpace::Local), FVector(0.f, 1.f, 0.f), 1e-4f, TEXT("right, local"));
	EXPECT_NEAR(Turned->GetRotationAtDistanceAlongSpline(1000.f, ESplineCoordinateSpace::World).Yaw, 90.f, 1e-2f);
	ExpectNear(Turned->GetLocationAtSplinePoint(1, ESplineCoordinateSpace::World), FVector(100.f, 2200.f, 0.f), 0.1f, TEXT("the last point"));
	ExpectNear(Turned->FindLocationClosestToWorldLocation(FVector(600.f, 800.f, 0.f), ESplineCoordinateSpace::World), FVector(100.f, 800.f, 0.f), 0.1f,
		TEXT("closest, world"));

	Turned->AddSplinePoint(FVector(100.f, 2200.f, 1000.f), ESplineCoordinateSpace::World);
	ExpectNear(Turned->GetLocationAtSplinePoint(2, ESplineCoordinateSpace::Local), FVector(1000.f, 0.f, 500.f), 0.05f, TEXT("a point added in world space"));

	// A new scale measures the spline again.
	const float BeforeLength = Turned->GetSplineLength();
	Turned->GetOwner()->SetActorScale3D(FVector(1.f));
	EXPECT_NEAR(Turned->GetSplineLength(), 0.5f * BeforeLength, 0.05f);
}

// Few points keep every query defined: none is the component's location and length 0, one is
// that point, and closed loops of one or two points divide by no zero length.
TEST_F(FSplineComponentTest, SplinesOfNoneOneAndTwoPointsStayDefined)
{
	const FVector Place(10.f, 20.f, 30.f);
	struct FCase
	{
		TArray<FVector> Points;
		bool bClosed;
		float Length;
		FVector Start;
	};
	const FCase Cases[] = {
		{{}, false, 0.f, Place},
		{{}, true, 0.f, Place},
		{{FVector(5.f, 0.f, 0.f)}, false, 0.f, Place + FVector(5.f, 0.f, 0.f)},
		{{FVector(5.f, 0.f, 0.f)}, true, 0.f, Place + FVector(5.f, 0.f, 0.f)},
		{{FVector::ZeroVector, FVector(100.f, 0.f, 0.f)}, false, 100.f, Place},
		// Each point is the other's neighbour both ways: flat tangents, straight there and back.
		{{FVector::ZeroVector, FVector(100.f, 0.f, 0.f)}, true, 200.f, Place},
	};
	for (const FCase& Case : Cases)
	{
		USplineComponent* Spline = SpawnSpline(Case.Points, Case.bClosed, FTransform(Place));
		const FString What = FString::Printf(TEXT("%d points%s"), Case.Points.Num(), Case.bClosed ? TEXT(", closed") : TEXT(""));
		EXPECT_EQ(Spline->GetNumberOfSplinePoints(), Case.Points.Num()) << *What;
		const float Length = Spline->GetSplineLength();
		EXPECT_NEAR(Length, Case.Length, 1e-2f) << *What;
		for (const float Distance : {NaN, -1.f, 0.f, 0.5f * Length, Length, Length + 1.f})
		{
			const FVector Location = Spline->GetLocationAtDistanceAlongSpline(Distance, ESplineCoordinateSpace::World);
			const FVector Right = Spline->GetRightVectorAtDistanceAlongSpline(Distance, ESplineCoordinateSpace::World);
			EXPECT_FALSE(Location.ContainsNaN() || Right.ContainsNaN()) << *What << " at " << Distance;
		}
		ExpectNear(Spline->GetLocationAtDistanceAlongSpline(0.f, ESplineCoordinateSpace::World), Case.Start, 1e-3f, What);
		ExpectNear(Spline->GetLocationAtSplinePoint(0, ESplineCoordinateSpace::World), Case.Start, 1e-3f, What);
		EXPECT_FALSE(Spline->FindLocationClosestToWorldLocation(Place + FVector(50.f, 50.f, 0.f), ESplineCoordinateSpace::World).ContainsNaN()) << *What;
	}
}

// Points come from a map line or a content class in the text form; a class default's spline is
// measured once its values are in, and every actor of the class gets its points. A line whose
// points are broken, too many, out of order or not finite refuses the file with that line.
TEST_F(FSplineComponentTest, PointsFromContentFiles)
{
	const TCHAR* const Triangle = TEXT("(Position=(Points=((InVal=0,OutVal=(X=0,Y=0,Z=0)),(InVal=1,OutVal=(X=100,Y=0,Z=0)),(InVal=2,OutVal=(X=100,Y=100,Z=0)))))");
	ASSERT_TRUE(FMapFileLoader::LoadTextIntoWorld(World,
		FString::Printf(TEXT("[Actor Outline]\nClass=SplineTestActor\nLocation=(X=1000)\nSpline.SplineCurves=%s\nSpline.bClosedLoop=True\n"), Triangle),
		TEXT("Outline.ini")));
	TActorIterator<ASplineTestActor> Placed(World);
	ASSERT_TRUE(Placed);
	const USplineComponent* Outline = Placed->Spline;
	ASSERT_EQ(Outline->GetNumberOfSplinePoints(), 3);
	EXPECT_TRUE(Outline->IsClosedLoop());
	ExpectNear(Outline->GetLocationAtSplinePoint(2, ESplineCoordinateSpace::World), FVector(1100.f, 100.f, 0.f), 1e-3f, TEXT("the third point"));
	EXPECT_NEAR(Outline->GetSplineLength(), 200.f + 100.f * FMath::Sqrt(2.f), 1e-2f) << "linear keys, closed";

	const FString ContentDir = FPaths::ProjectContentDir();
	char Template[] = "/tmp/SplineContentXXXXXX";
	ASSERT_NE(mkdtemp(Template), nullptr);
	const FString Folder = FString(UTF8_TO_TCHAR(Template)) + TEXT("/");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(FString::Printf(TEXT(
		"Begin Class Parent=/Script/EngineTests.SplineTestActor\n"
		"\tBegin Object Class=/Script/Engine.SplineComponent Name=Spline\n"
		"\t\tSplineCurves=%s\n"
		"\tEnd Object\n"
		"End Class\n"), Triangle), *(Folder + TEXT("Tests/BP_Outline.asset"))));
	FPaths::SetProjectContentDir(Folder);
	UClass* Class = LoadObject<UClass>(nullptr, TEXT("/Game/Tests/BP_Outline.BP_Outline_C"));
	FPaths::SetProjectContentDir(ContentDir);
	IFileManager::Get().DeleteDirectory(*Folder, false, true);
	ASSERT_NE(Class, nullptr);
	const USplineComponent* Silhouette = Class->GetDefaultObject<ASplineTestActor>()->Spline;
	EXPECT_EQ(Silhouette->GetNumberOfSplinePoints(), 3);
	EXPECT_NEAR(Silhouette->GetSplineLength(), 200.f, 1e-2f) << "the class default's spline is measured";
	const ASplineTestActor* Spawned = World->SpawnActor<ASplineTestActor>(Class, FTransform::Identity);
	ASSERT_NE(Spawned, nullptr);
	EXPECT_EQ(Spawned->Spline->GetNumberOfSplinePoints(), 3);
	EXPECT_EQ(GetDefault<ASplineTestActor>()->Spline->GetNumberOfSplinePoints(), 2) << "the native class keeps the engine's two points";

	FString TooMany = TEXT("(Position=(Points=(");
	for (int32 Index = 0; Index <= FSplineCurves::MaxTextPoints; ++Index)
	{
		TooMany += FString::Printf(TEXT("%s(InVal=%d)"), Index > 0 ? TEXT(",") : TEXT(""), Index);
	}
	TooMany += TEXT(")))");
	const FString BadValues[] = {
		TEXT("(Position=(Points=((InVal=0,OutVal=(X=0,Y=zero,Z=0)))))"),
		TEXT("(Position=(Points=((InVal=1),(InVal=0))))"),
		TEXT("(Position=(Points=((InVal=0,OutVal=(X=nan)))))"),
		TEXT("(Rotation=(Points=((InVal=0,OutVal=(X=0,Y=0,Z=0,W=inf)))))"),
		TooMany,
	};
	for (const FString& Bad : BadValues)
	{
		FString Reason;
		const FString Map = FString::Printf(TEXT("[Actor Broken]\nClass=SplineTestActor\nSpline.SplineCurves=%s\n"), *Bad);
		EXPECT_FALSE(FMapFileLoader::CheckMapText(Map, Reason)) << *Bad.Left(80);
		EXPECT_TRUE(Reason.StartsWith(TEXT("line 3: the value of Spline.SplineCurves does not parse"))) << *Reason.Left(200);
	}
}
