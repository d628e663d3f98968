// The query generators of the enemies' environment queries (arcs, circles, cones, spheres, rings), against the point sets that
// Fixtures/generator_points.py works out independently (Fixtures/generator_points.txt), and their
// guards against content's counts and contexts.
#include "AINodeTestTypes.h"
#include "EnemyWorldTest.h"

#include "EnvironmentQuery/EnvQueryTypes.h"
#include "Game/AI/EnvQuery/EnvQueryContext_Player.h"
#include "Game/AI/EnvQuery/EnvQueryGeneratedPoints.h"
#include "Game/AI/EnvQuery/EnvQueryGenerator_CameraArc.h"
#include "Game/AI/EnvQuery/EnvQueryGenerator_SphereArc.h"
#include "Game/AI/EnvQuery/EnvQueryGenerator_ZRNCircleAroundToCameraView.h"
#include "Game/AI/EnvQuery/EnvQueryGenerator_ZRNCone3D.h"
#include "Game/AI/EnvQuery/EnvQueryGenerator_ZRNDonut.h"
#include "Game/AI/EnvQuery/EnvQueryGenerator_ZRNSphere.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace
{
// Reads the fixture on the first call and keeps it for the rest of the run. A "case <name>" line
// opens a set and each following line of three numbers adds a point to it. If the file cannot be
// opened the map stays empty, and ExpectSet then fails on the missing name instead of passing with
// nothing to compare.
const std::map<std::string, TArray<FVector>>& ExpectedSets()
{
	static const std::map<std::string, TArray<FVector>> Sets = [] {
		std::map<std::string, TArray<FVector>> Out;
		std::ifstream File(std::string(QUILLARK_SOURCE_DIR) + "/Tests/Quillark/Enemies/Fixtures/generator_points.txt");
		std::string Line;
		TArray<FVector>* Current = nullptr;
		while (std::getline(File, Line))
		{
			std::istringstream In(Line);
			// Searching backwards from position 0 can only match at the start of the line, which
			// makes this a prefix test.
			if (Line.rfind("case ", 0) == 0)
			{
				std::string Word, Name;
				In >> Word >> Name;
				// The entry is made as soon as its name is read, so a case without points is still
				// found, as an empty set.
				Current = &Out[Name];
				continue;
			}
			float X, Y, Z;
			// Lines before the first case, blank lines and lines that do not begin with three
			// numbers are skipped.
			if (Current != nullptr && In >> X >> Y >> Z)
			{
				Current->Add(FVector(X, Y, Z));
			}
		}
		return Out;
	}();
	return Sets;
}

// Generators here are driven through the three static test contexts. A test fills them, configures
// a generator, runs it with Generate and compares the points either with a named fixture set or
// with numbers worked out in place.
class FAIQueryGeneratorTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		// Needs the World, so the base set-up comes first. The marker stands away from the world
		// origin so that a generator which forgot to add its centre would miss the expected
		// points.
		Centre = Marker(FVector(100.f, 200.f, 50.f));
		UAINodeTestActorsContext::Actors = {Centre};
		UAINodeTestTargetsContext::Actors = {};
		UAINodeTestPointsContext::Points = {};
	}

	void TearDown() override
	{
		// These statics hold plain pointers that the garbage collector does not track, so they are
		// emptied before the base fixture is torn down and no marker of a finished test is left in
		// them. Points holds only values and can wait for the next SetUp.
		UAINodeTestActorsContext::Actors.Reset();
		UAINodeTestTargetsContext::Actors.Reset();
		FEnemyWorldTest::TearDown();
	}

	AActor* Marker(const FVector& Location) { return World->SpawnActor<AAINodeTestMarker>(AAINodeTestMarker::StaticClass(), FTransform(Location)); }

	// The generator's points, run as the query system runs it for Owner.
	TArray<FVector> Generate(const UEnvQueryGenerator& Generator, UObject* Owner = nullptr)
	{
		FEnvQueryInstance Instance;
		Instance.World = World;
		// Without an Owner the Centre marker is the querier. A null Owner therefore never reaches
		// the generator through this helper, and a test that wants one has to build its own
		// instance.
		Instance.Owner = Owner != nullptr ? Owner : Centre;
		Instance.QueryID = 7;
		Generator.GenerateItems(Instance);
		TArray<FVector> Points;
		Instance.GetAllAsLocations(Points);
		return Points;
	}

	// Every point, less Origin, matches the case's expected offset in order.
	static void ExpectSet(const char* Case, const TArray<FVector>& Points, const FVector& Origin)
	{
		const auto Found = ExpectedSets().find(Case);
		// A failed ASSERT leaves only this helper, so the calling test goes on to its next case.
		// The name and the count are checked before the loop because it indexes both arrays by the
		// same number.
		ASSERT_NE(Found, ExpectedSets().end()) << Case;
		const TArray<FVector>& Expected = Found->second;
		ASSERT_EQ(Points.Num(), Expected.Num()) << Case;
		for (int32 Index = 0; Index < Points.Num(); ++Index)
		{
			const FVector Offset = Points[Index] - Origin;
			ASSERT_TRUE(Offset.Equals(Expected[Index], 1e-3f)) << Case << " point " << Index << ": " << TCHAR_TO_UTF8(*Offset.ToString()) << " expected "
															   << TCHAR_TO_UTF8(*Expected[Index].ToString());
		}
	}

	// The sphere is centred on Centre, but the arc centre comes from the targets context, which
	// SetUp leaves empty. A test has to fill that context before Generate, or no points come out.
	UEnvQueryGenerator_SphereArc* SphereArc()
	{
		UEnvQueryGenerator_SphereArc* Generator = NewObject<UEnvQueryGenerator_SphereArc>(World);
		Generator->SphereCentre = UAINodeTestActorsContext::StaticClass();
		Generator->ArcCentre = UAINodeTestTargetsContext::StaticClass();
		return Generator;
	}

	// The host's camera turned 30 degrees and looking 20 degrees down (the arc drops the pitch).
	APlayerCharacter* TurnedHost()
	{
		APlayerCharacter* Player = PlaceHost(FVector(-300.f, 400.f, 120.f));
		Host->SetControlRotation(FRotator(-20.f, 30.f, 0.f));
		// The control rotation is set before the step and the tests read the camera after it, so
		// this order has to stay.
		Step();
		return Player;
	}

	// Takes its player from the game's own player context, so TurnedHost has to have placed the
	// host before this generator is run.
	UEnvQueryGenerator_CameraArc* CameraArc()
	{
		UEnvQueryGenerator_CameraArc* Generator = NewObject<UEnvQueryGenerator_CameraArc>(World);
		Generator->PlayerActor = UEnvQueryContext_Player::StaticClass();
		return Generator;
	}

	AActor* Centre = nullptr;
};
} // namespace

TEST_F(FAIQueryGeneratorTest, TheSphereArcMatchesItsWorkedOutPointSets)
{
	// 25 degrees off the X axis, so that X and Y both take part: the offset is about (1812.6,
	// 845.2, 0).
	const FVector Arc = Centre->GetActorLocation() + FVector(2000.f * FMath::Cos(FMath::DegreesToRadians(25.f)), 2000.f * FMath::Sin(FMath::DegreesToRadians(25.f)), 0.f);
	UAINodeTestTargetsContext::Actors = {Marker(Arc)};
	const FVector Origin = Centre->GetActorLocation();
	struct FCase
	{
		const char* Name;
		TFunction<void(UEnvQueryGenerator_SphereArc&)> Configure;
	};
	const FCase Cases[] = {
		{"SphereArcDefaults", [](UEnvQueryGenerator_SphereArc&) {}},
		{"SphereArcCustomRadius",
			[](UEnvQueryGenerator_SphereArc& G) {
				G.UseCustomRadius.DefaultValue = true;
				G.NumRadii.DefaultValue = 1;
			}},
		{"SphereArcRings",
			[](UEnvQueryGenerator_SphereArc& G) {
				G.UseCustomRadius.DefaultValue = true;
				G.NumRadii.DefaultValue = 3;
				G.NumRows.DefaultValue = 2;
				G.NumColumns.DefaultValue = 3;
			}},
		// An absolute minimum of 0 is read as 1 degree.
		{"SphereArcAbsolutePitch", [](UEnvQueryGenerator_SphereArc& G) { G.UseAbsolutePitchRange.DefaultValue = true; }},
	};
	for (const FCase& Case : Cases)
	{
		// A new generator for each case keeps the settings of one from leaking into the next.
		UEnvQueryGenerator_SphereArc* Generator = SphereArc();
		Case.Configure(*Generator);
		ExpectSet(Case.Name, Generate(*Generator), Origin);
	}
	// The settings read at use are clamped, never written back.
	UEnvQueryGenerator_SphereArc* Absolute = SphereArc();
	Absolute->UseAbsolutePitchRange.DefaultValue = true;
	Generate(*Absolute);
	EXPECT_EQ(Absolute->AbsolutePitchMin.DefaultValue, 0.f);
}

TEST_F(FAIQueryGeneratorTest, ASphereArcCentreStraightAboveGivesTheCentreAndACoincidentOneNothing)
{
	UAINodeTestTargetsContext::Actors = {Marker(Centre->GetActorLocation() + FVector(0.f, 0.f, 1500.f))};
	ExpectSet("SphereArcCentreAbove", Generate(*SphereArc()), Centre->GetActorLocation());
	// A coinciding pair adds nothing; the other pair still does.
	UAINodeTestTargetsContext::Actors = {Marker(Centre->GetActorLocation()), Marker(Centre->GetActorLocation() + FVector(2000.f, 0.f, 0.f))};
	// One pair gives 16 columns by 5 rows, 80 points. Two working pairs would give 160, so 80
	// shows that just the coinciding one dropped out.
	EXPECT_EQ(Generate(*SphereArc()).Num(), 80);
}

TEST_F(FAIQueryGeneratorTest, TheSphereArcTakesLocationsWhenTheCentreContextHasNoActors)
{
	UAINodeTestTargetsContext::Actors = {Marker(FVector(2000.f, 0.f, 0.f))};
	UAINodeTestPointsContext::Points = {FVector::ZeroVector, FVector(0.f, 0.f, 500.f)};
	UEnvQueryGenerator_SphereArc* Generator = SphereArc();
	Generator->SphereCentre = UAINodeTestPointsContext::StaticClass();
	const TArray<FVector> Points = Generate(*Generator);
	// Two sphere centres with one arc centre make two pairs of 80 points, laid out one after the
	// other: 0 to 79 belong to the first centre and 80 to 159 to the second.
	ASSERT_EQ(Points.Num(), 160);
	// The first centre is the world origin, so a point's length is its distance from that centre,
	// here the 2000 units to the arc centre.
	EXPECT_NEAR(Points[0].Size(), 2000.f, 1e-2f);
	// The second centre looks down at the arc centre: its fan starts below it.
	EXPECT_LT(Points[80].Z, 500.f);
	// Without arc-centre actors (or with a class that is no context) there is nothing to aim at.
	UAINodeTestTargetsContext::Actors = {};
	EXPECT_EQ(Generate(*Generator).Num(), 0);
	Generator->ArcCentre = AAINodeTestMarker::StaticClass();
	EXPECT_EQ(Generate(*Generator).Num(), 0);
}

TEST_F(FAIQueryGeneratorTest, TheCameraArcMatchesItsWorkedOutPointSets)
{
	APlayerCharacter* Player = TurnedHost();
	FVector CameraLocation;
	FRotator CameraRotation;
	Player->GetCameraTransform(CameraLocation, CameraRotation);
	// The point sets can only match the view they were worked out for, so yaw and field of view
	// are asserted first. A changed camera then stops the test here and not in a run of point
	// mismatches.
	ASSERT_NEAR(CameraRotation.Yaw, 30.f, 1e-3f);
	ASSERT_EQ(Player->GetCameraFOV(), 90.f);
	struct FCase
	{
		const char* Name;
		TFunction<void(UEnvQueryGenerator_CameraArc&)> Configure;
	};
	const FCase Cases[] = {
		{"CameraArcDefaults", [](UEnvQueryGenerator_CameraArc&) {}},
		// 8, 10 and 12 yaws on the three rings.
		{"CameraArcExtraYaws", [](UEnvQueryGenerator_CameraArc& G) { G.NumExtraYawAnglesPerSuccessiveRadius.DefaultValue = 2; }},
		{"CameraArc2D", [](UEnvQueryGenerator_CameraArc& G) { G.Use2DRadialDistances.DefaultValue = true; }},
		{"CameraArcFixedHeight",
			[](UEnvQueryGenerator_CameraArc& G) {
				G.UseFixedHeight.DefaultValue = true;
				G.FixedHeight.DefaultValue = 150.f;
			}},
	};
	for (const FCase& Case : Cases)
	{
		UEnvQueryGenerator_CameraArc* Generator = CameraArc();
		Case.Configure(*Generator);
		// Centre only asks the query. The arc is measured from the player, so the player's
		// location is what gets subtracted.
		ExpectSet(Case.Name, Generate(*Generator, Centre), Player->GetActorLocation());
	}
}

TEST_F(FAIQueryGeneratorTest, TheCameraArcOverrideReplacesTheRangesAndKeepsTheirClamps)
{
	APlayerCharacter* Player = TurnedHost();
	UEnvQueryGenerator_CameraArc* Generator = CameraArc();
	Generator->NumRadialDistances.DefaultValue = 2;
	Generator->NumPitchAngles.DefaultValue = 2;
	Generator->BaseNumYawAngles.DefaultValue = 1;
	// Radii 500..900, pitches from -30 (clamped to 0) to 95 (clamped to 89.9).
	Generator->OverrideValues(500.f, 900.f, -30.f, 95.f);
	const TArray<FVector> Points = Generate(*Generator, Centre);
	// 2 radii by 2 pitches by 1 yaw. The pitch changes before the radius does: point 0 is at 500
	// and pitch 0, point 1 at 500 and pitch 89.9, and point 3 at 900 and pitch 89.9.
	ASSERT_EQ(Points.Num(), 4);
	const FVector Origin = Player->GetActorLocation();
	EXPECT_NEAR((Points[0] - Origin).Size(), 500.f, 1e-2f);
	// Level with the player, which shows the -30 was raised to 0; an unclamped pitch would put the
	// point below.
	EXPECT_NEAR(Points[0].Z, Origin.Z, 1e-2f);
	EXPECT_NEAR((Points[3] - Origin).Size(), 900.f, 1e-2f);
	// The single yaw is the fan's left edge, 40 degrees off the view, so it is lifted less.
	EXPECT_NEAR(Points[1].Z - Origin.Z, 500.f * FMath::Cos(FMath::DegreesToRadians(40.f)) * FMath::Sin(FMath::DegreesToRadians(89.9f)), 0.05f);
}

TEST_F(FAIQueryGeneratorTest, TheCameraArcNeedsALivePlayerCharacter)
{
	TurnedHost();
	UEnvQueryGenerator_CameraArc* Generator = CameraArc();
	// This context supplies the Centre marker, an actor that is no player character.
	Generator->PlayerActor = UAINodeTestActorsContext::StaticClass();
	EXPECT_EQ(Generate(*Generator, Centre).Num(), 0);
	// The player context is empty without a live querier.
	Generator->PlayerActor = UEnvQueryContext_Player::StaticClass();
	// Built by hand because Generate would put Centre in place of the missing owner.
	FEnvQueryInstance Instance;
	Instance.World = World;
	Generator->GenerateItems(Instance);
	EXPECT_EQ(Instance.Items.Num(), 0);
}

TEST_F(FAIQueryGeneratorTest, ContentCountsAreCappedAndManyPitchesWork)
{
	TurnedHost();
	// 200 pitch rows with 2-D distances: a cosine for every row.
	UEnvQueryGenerator_CameraArc* Pitches = CameraArc();
	Pitches->Use2DRadialDistances.DefaultValue = true;
	Pitches->NumPitchAngles.DefaultValue = 200;
	Pitches->NumRadialDistances.DefaultValue = 1;
	Pitches->BaseNumYawAngles.DefaultValue = 2;
	const TArray<FVector> Points = Generate(*Pitches, Centre);
	// 200 pitches by 2 yaws on a single radius.
	ASSERT_EQ(Points.Num(), 400);
	// The last point lies in the last pitch row, so a cosine missing for the late rows would show
	// here.
	EXPECT_TRUE(FMath::IsFinite(Points[399].X) && FMath::IsFinite(Points[399].Y));
	// Counts that would make billions of points stop at the cap, at once.
	UEnvQueryGenerator_CameraArc* Huge = CameraArc();
	// The count itself fits an int32, but with 8 yaws on a ring the product is already 2^33 and no
	// longer does. The generator still has to stop at exactly MaxItems, neither wrapping round to
	// a small number nor trying to reserve them all.
	Huge->NumRadialDistances.DefaultValue = 1 << 30;
	Huge->NumExtraYawAnglesPerSuccessiveRadius.DefaultValue = 1 << 30;
	EXPECT_EQ(Generate(*Huge, Centre).Num(), FEnvQueryGeneratedPoints::MaxItems);
	// The sphere arc needs a target to aim at; without one it would return 0 points and never
	// reach the cap. Its rows and columns multiply to 2^60.
	UAINodeTestTargetsContext::Actors = {Marker(FVector(2000.f, 0.f, 0.f))};
	UEnvQueryGenerator_SphereArc* Rows = SphereArc();
	Rows->NumRows.DefaultValue = 1 << 30;
	Rows->NumColumns.DefaultValue = 1 << 30;
	EXPECT_EQ(Generate(*Rows).Num(), FEnvQueryGeneratedPoints::MaxItems);
}

TEST_F(FAIQueryGeneratorTest, ArcDescriptionsNameTheirContextsAndCounts)
{
	UEnvQueryGenerator_SphereArc* Sphere = SphereArc();
	EXPECT_EQ(Sphere->GetDescriptionTitle().ToString(), TEXT("SphereArc: generate points around AINodeTestTargetsContext"));
	EXPECT_EQ(Sphere->GetDescriptionDetails().ToString(), TEXT("Relative to AINodeTestActorsContext, 16 across by 5 up"));
	UEnvQueryGenerator_CameraArc* Camera = CameraArc();
	// The context's name is cut after its underscore, so EnvQueryContext_Player reads as Player,
	// while the test contexts have no underscore and appear in full above.
	EXPECT_EQ(Camera->GetDescriptionTitle().ToString(), TEXT("CameraArc: generate in front of Player's camera"));
	EXPECT_EQ(Camera->GetDescriptionDetails().ToString(), TEXT("8 across by 3 up by 3 back"));
}

TEST_F(FAIQueryGeneratorTest, TheCircleAroundMakesUnitDirectionsOnBothSides)
{
	APlayerCharacter* Player = TurnedHost();
	const FVector Pivot = Player->GetActorLocation();
	// Level distance 600 at 40 degrees and 30 units up, an offset from the pivot of about (459.6,
	// 385.7, 30).
	const FVector Start = Pivot + FVector(600.f * FMath::Cos(FMath::DegreesToRadians(40.f)), 600.f * FMath::Sin(FMath::DegreesToRadians(40.f)), 30.f);
	UAINodeTestPointsContext::Points = {Start};
	UAINodeTestTargetsContext::Actors = {Player};
	UEnvQueryGenerator_ZRNCircleAroundToCameraView* Generator = NewObject<UEnvQueryGenerator_ZRNCircleAroundToCameraView>(World);
	Generator->Start = UAINodeTestPointsContext::StaticClass();
	Generator->Pivot = UAINodeTestTargetsContext::StaticClass();
	// Turned off so that the points go round the pivot both ways; the side chosen from the camera
	// has its own test.
	Generator->DirectionTowardsCamera.DefaultValue = false;
	// The start is inside the minimum distance: the chords grow, their directions do not change.
	ExpectSet("CircleAroundBothSides", Generate(*Generator), Start);
	// Now no chord is lengthened. The same set has to match again, because a point is the start
	// plus a direction and the chord's length does not enter into it.
	Generator->MinDistanceFromPlayer.DefaultValue = 0.f;
	ExpectSet("CircleAroundBothSides", Generate(*Generator), Start);
	// A start on its pivot in the plane has no circle.
	UAINodeTestPointsContext::Points = {Pivot + FVector(0.f, 0.f, 300.f)};
	EXPECT_EQ(Generate(*Generator).Num(), 0);
	EXPECT_EQ(Generator->GetDescriptionDetails().ToString(), TEXT("Circle around by 70.0-110.0 degrees, 5 pitches by 5 yaws"));
}

TEST_F(FAIQueryGeneratorTest, TheCameraCircleSideTurnsTheStartIntoTheView)
{
	APlayerCharacter* Player = TurnedHost();
	FVector CameraLocation;
	FRotator CameraRotation;
	Player->GetCameraTransform(CameraLocation, CameraRotation);
	const FVector Ahead = CameraRotation.Vector().GetSafeNormal2D();
	// With X forward and Y right, a positive quarter turn about the up axis leads from ahead to
	// the right.
	const FVector Right = Ahead.RotateAngleAxis(90.f, FVector::UpVector);
	UEnvQueryGenerator_ZRNCircleAroundToCameraView* Generator = NewObject<UEnvQueryGenerator_ZRNCircleAroundToCameraView>(World);
	// Dead ahead needs no turn and gives 0. A start 45 degrees to the right of the view gives -1
	// and one 45 degrees to the left gives 1, so the sign leads back towards the middle of the
	// view.
	const TPair<FVector, float> Cases[] = {
		{CameraLocation + Ahead * 1000.f, 0.f},
		{CameraLocation + (Ahead + Right) * 700.f, -1.f},
		{CameraLocation + (Ahead - Right) * 700.f, 1.f},
	};
	for (const TPair<FVector, float>& Case : Cases)
	{
		EXPECT_EQ(Generator->GetCameraCircleDirection(Case.Key, Player), Case.Value) << TCHAR_TO_UTF8(*Case.Key.ToString());
	}
	// The same spot dead ahead gave 0 for the player. Centre is no player character and has no
	// camera to compare with, so the answer is the fallback of 1.
	EXPECT_EQ(Generator->GetCameraCircleDirection(CameraLocation + Ahead * 1000.f, Centre), 1.f);
}

TEST_F(FAIQueryGeneratorTest, TheConeRingsTheLineToItsTarget)
{
	const FVector Origin = Centre->GetActorLocation();
	// The target is 500 units away and 25 degrees off the X axis, so the cone's axis does not
	// coincide with a world axis.
	UAINodeTestPointsContext::Points = {Origin + FVector(500.f * FMath::Cos(FMath::DegreesToRadians(25.f)), 500.f * FMath::Sin(FMath::DegreesToRadians(25.f)), 0.f)};
	UEnvQueryGenerator_ZRNCone3D* Generator = NewObject<UEnvQueryGenerator_ZRNCone3D>(World);
	Generator->ConeCentre = UAINodeTestActorsContext::StaticClass();
	Generator->ConeTarget = UAINodeTestPointsContext::StaticClass();
	ExpectSet("ConeDefaults", Generate(*Generator), Origin);
	// Fewer than three points is read as three.
	Generator->NumPoints.DefaultValue = 1;
	ExpectSet("ConeThreePoints", Generate(*Generator), Origin);
	// A target on the centre, or above it with the level direction, makes nothing.
	UAINodeTestPointsContext::Points = {Origin};
	EXPECT_EQ(Generate(*Generator).Num(), 0);
	UAINodeTestPointsContext::Points = {Origin + FVector(0.f, 0.f, 400.f)};
	// The level direction drops the height, and a target 400 units straight above then leaves a
	// direction of zero length.
	Generator->Direction2D.DefaultValue = true;
	EXPECT_EQ(Generate(*Generator).Num(), 0);
	// Reversed, the ring lies behind the centre.
	Generator->Direction2D.DefaultValue = false;
	// The target now lies along +X, so behind the centre means a smaller X than the centre's.
	Generator->ReverseDirection.DefaultValue = true;
	UAINodeTestPointsContext::Points = {Origin + FVector(500.f, 0.f, 0.f)};
	for (const FVector& Point : Generate(*Generator))
	{
		EXPECT_LT(Point.X, Origin.X);
	}
}

TEST_F(FAIQueryGeneratorTest, TheSphereLaysRingsBetweenThePolesAndRefusesBadRadii)
{
	UEnvQueryGenerator_ZRNSphere* Generator = NewObject<UEnvQueryGenerator_ZRNSphere>(World);
	// The querier is the centre by default.
	ExpectSet("SphereDefaults", Generate(*Generator, Centre), Centre->GetActorLocation());
	struct FCase
	{
		float Inner;
		float Outer;
		int32 Spheres;
		int32 Rings;
		int32 Points;
		int32 Expected;
	};
	// The first three rows have radii that are refused: inner beyond outer, a negative inner and
	// an outer of 0. The next three each set one count to 0. The last is valid and gives 1 sphere
	// by 2 rings by 4 points, 8 in all. It has to stay last, since the description checked after
	// the loop reads the settings it leaves behind.
	const FCase Cases[] = {
		{1000.f, 300.f, 3, 8, 8, 0},
		{-1.f, 300.f, 3, 8, 8, 0},
		{0.f, 0.f, 3, 8, 8, 0},
		{300.f, 1000.f, 0, 8, 8, 0},
		{300.f, 1000.f, 3, 0, 8, 0},
		{300.f, 1000.f, 3, 8, 0, 0},
		{0.f, 500.f, 1, 2, 4, 8},
	};
	for (const FCase& Case : Cases)
	{
		Generator->InnerRadius.DefaultValue = Case.Inner;
		Generator->OuterRadius.DefaultValue = Case.Outer;
		Generator->NumberOfSpheres.DefaultValue = Case.Spheres;
		Generator->PitchesPerSphere.DefaultValue = Case.Rings;
		Generator->PointsPerPitch.DefaultValue = Case.Points;
		const TArray<FVector> Points = Generate(*Generator, Centre);
		EXPECT_EQ(Points.Num(), Case.Expected) << Case.Inner << " to " << Case.Outer;
		// One sphere sits halfway between the radii.
		for (const FVector& Point : Points)
		{
			// Halfway between 0 and 500. The refused rows return no points, so the valid row alone
			// gets here.
			EXPECT_NEAR(FVector::Dist(Point, Centre->GetActorLocation()), 250.f, 1e-2f);
		}
	}
	EXPECT_EQ(Generator->GetDescriptionDetails().ToString(), TEXT("radius: 0.0 to 500.0\nrings: 1 x 2 x 4"));
}

TEST_F(FAIQueryGeneratorTest, TheRaisedDonutIsTheEnginesDonutHigher)
{
	UEnvQueryGenerator_Donut* Engine = NewObject<UEnvQueryGenerator_Donut>(World);
	UEnvQueryGenerator_ZRNDonut* Raised = NewObject<UEnvQueryGenerator_ZRNDonut>(World);
	// The list needs a single element type, hence the cast to the engine's class.
	for (UEnvQueryGenerator_Donut* Donut : {Engine, static_cast<UEnvQueryGenerator_Donut*>(Raised)})
	{
		// Projection could move or drop points depending on the world around them. Without it both
		// results are pure geometry and can be compared index by index.
		Donut->ProjectionData.TraceMode = EEnvQueryTrace::None;
		Donut->bUseSpiralPattern = true;
	}
	Raised->ZOffset.DefaultValue = 200.f;
	const TArray<FVector> Expected = Generate(*Engine, Centre);
	const TArray<FVector> Points = Generate(*Raised, Centre);
	// The engine's defaults of 3 rings by 8 points. Checking the number as well keeps two empty
	// results from counting as a match.
	ASSERT_EQ(Points.Num(), 24);
	ASSERT_EQ(Points.Num(), Expected.Num());
	for (int32 Index = 0; Index < Points.Num(); ++Index)
	{
		EXPECT_TRUE(Points[Index].Equals(Expected[Index] + FVector(0.f, 0.f, 200.f), 1e-3f)) << Index;
	}
	EXPECT_EQ(Raised->GetDescriptionDetails().ToString(), Engine->GetDescriptionDetails().ToString() + TEXT(", Z Offset: 200.0"));
	// Content's counts stop at the cap.
	Raised->NumberOfRings.DefaultValue = 1 << 20;
	// Together the two counts ask for 2^40 points, beyond the range of an int32.
	Raised->PointsPerRing.DefaultValue = 1 << 20;
	EXPECT_EQ(Generate(*Raised, Centre).Num(), FEnvQueryGeneratedPoints::MaxItems);
}
