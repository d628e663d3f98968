/*
 * Checks traces, sweeps and overlaps against small worlds whose geometry is known, so that each
 * expected name or distance can be worked out from positions and extents. One fixture builds a
 * fixed scene and holds a table of queries, each giving a line of text; one test compares that
 * text with the table, another with a second world built the same way. The rest look at hit
 * details, bad input, profile and surface settings from the engine ini, and the agreement of line
 * sweeps with point tests. Tests that rewrite the ini put its lines back and reload, since the
 * config outlives them.
 */
#include "CollisionTestWorld.h"

#include "CollisionQueryParams.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/CollisionProfile.h"
#include "Logging/CapturedLog.h"
#include "Math/RandomStream.h"
#include "Misc/ConfigCacheIni.h"
#include "PhysicsEngine/PhysicsSettings.h"
#include "Private/CollisionScene.h"
#include "WorldCollision.h"

namespace
{
	// Floor (top at z 0), two volumes entered at the same x, wall A, a standing capsule, wall B;
	// and two boxes the queries must never see (physics only, no collision).
	struct FQueryScene
	{
		ACollisionTestActor* Floor = nullptr;
		ACollisionTestActor* Volume = nullptr;
		ACollisionTestActor* Volume2 = nullptr;
		ACollisionTestActor* WallA = nullptr;
		ACollisionTestActor* Capsule = nullptr;
		ACollisionTestActor* WallB = nullptr;
		ACollisionTestActor* Ghost = nullptr;
		ACollisionTestActor* Off = nullptr;
	};

	// One row of the table. Run gets the world and scene as arguments rather than capturing them,
	// so the same row can be asked of any world holding the same layout. In Expected, names stand
	// in hit order, "!" marks a blocking hit and "@" one that started inside the body.
	struct FQueryCase
	{
		const TCHAR* Name;
		TFunction<FString(UWorld&, const FQueryScene&)> Run;
		const TCHAR* Expected;
	};

	// The ray is 1000 long and runs along X from 0, so a hit's Time times 1000 is its X. At height
	// 100 it passes through both volumes, the walls and the capsule, and stays clear of the floor.
	const FVector RayStart(0.f, 0.f, 100.f);
	const FVector RayEnd(1000.f, 0.f, 100.f);
}

// Keeps the scene and the table together, because the numbers in one follow from the other: moving
// a body here changes expected strings and distances in several tests.
class FCollisionQueryTest : public FCollisionWorldTest
{
protected:
	// The spawn order matters as much as the positions. Hits at equal distance are expected in
	// registration order, so swapping Volume and Volume2 would swap their names in the answers.
	FQueryScene BuildScene(UWorld* InWorld)
	{
		FQueryScene Scene;
		Scene.Floor = SpawnBox(InWorld, TEXT("Floor"), FVector(0.f, 0.f, -10.f), FVector(2000.f, 2000.f, 10.f));
		// Ghost spans x 35 to 45 and Off 55 to 65, ahead of everything else on the ray. If a query
		// wrongly saw either, it would come first in the answer and, being no volume, could not
		// pass unnoticed.
		Scene.Ghost = SpawnBox(InWorld, TEXT("Ghost"), FVector(40.f, 0.f, 100.f), FVector(5.f, 50.f, 50.f), TEXT("BlockAll"),
			[](UPrimitiveComponent& C) { C.SetCollisionEnabled(ECollisionEnabled::PhysicsOnly); });
		Scene.Off = SpawnBox(InWorld, TEXT("Off"), FVector(60.f, 0.f, 100.f), FVector(5.f, 50.f, 50.f), TEXT("NoCollision"));
		Scene.Volume = SpawnBox(InWorld, TEXT("Volume"), FVector(150.f, 0.f, 100.f), FVector(50.f, 50.f, 50.f), TEXT("BlockAll"), MakeVolume);
		// Thinner than Volume but as long along X, so the ray enters both at x 100 and only the
		// tie rule can order them.
		Scene.Volume2 = SpawnBox(InWorld, TEXT("Volume2"), FVector(150.f, 0.f, 100.f), FVector(50.f, 20.f, 20.f), TEXT("BlockAll"), MakeVolume);
		// Spans x 290 to 310 and ends at y 500; the sweeps beside the wall depend on that end.
		Scene.WallA = SpawnBox(InWorld, TEXT("WallA"), FVector(300.f, 0.f, 200.f), FVector(10.f, 500.f, 200.f));
		// Spans x 416 to 484. Its centre is at its half height, 88, so it stands exactly on the
		// floor.
		Scene.Capsule = SpawnCapsule(InWorld, TEXT("Capsule"), FVector(450.f, 0.f, 88.f), 34.f, 88.f);
		Scene.WallB = SpawnBox(InWorld, TEXT("WallB"), FVector(600.f, 0.f, 200.f), FVector(10.f, 500.f, 200.f));
		return Scene;
	}

	static TArray<FQueryCase> Cases()
	{
		// Builds a row's function for a channel trace. Channel and Tweak are captured by value
		// because the returned function runs long after this call has ended. Tweak may be null,
		// which leaves the default parameters as they are.
		auto Multi = [](ECollisionChannel Channel, TFunction<void(FCollisionQueryParams&, FCollisionResponseParams&, const FQueryScene&)> Tweak)
		{
			return [Channel, Tweak](UWorld& W, const FQueryScene& S)
			{
				FCollisionQueryParams Params(TEXT("Table"));
				FCollisionResponseParams Response;
				if (Tweak)
				{
					Tweak(Params, Response, S);
				}
				TArray<FHitResult> Hits;
				W.LineTraceMultiByChannel(Hits, RayStart, RayEnd, Channel, Params, Response);
				return Describe(Hits);
			};
		};
		// As above for a trace by profile name. Leaving out wall A lets the ray go on to the
		// capsule, where the Pawn and CharacterMesh profiles would otherwise not be told apart.
		auto Profile = [](FName Name, bool bIgnoreWallA)
		{
			return [Name, bIgnoreWallA](UWorld& W, const FQueryScene& S)
			{
				FCollisionQueryParams Params(TEXT("Table"));
				if (bIgnoreWallA)
				{
					Params.AddIgnoredActor(S.WallA);
				}
				TArray<FHitResult> Hits;
				W.LineTraceMultiByProfile(Hits, RayStart, RayEnd, Name, Params);
				return Describe(Hits);
			};
		};
		// Only the start varies; the sphere has radius 10. From x 295 it already touches wall A,
		// so the flag decides between a hit at the start and passing on to the capsule.
		auto SphereMulti = [](FVector Start, bool bInitialOverlaps)
		{
			return [Start, bInitialOverlaps](UWorld& W, const FQueryScene& S)
			{
				FCollisionQueryParams Params(TEXT("Table"));
				Params.bFindInitialOverlaps = bInitialOverlaps;
				TArray<FHitResult> Hits;
				W.SweepMultiByChannel(Hits, Start, RayEnd, FQuat::Identity, ECC_WorldStatic, FCollisionShape::MakeSphere(10.f), Params);
				return Describe(Hits);
			};
		};
		// Where two responses meet, the lesser one counts: a wall that blocks becomes a touch if
		// the query only overlaps its type, and the ray goes on. So with WorldStatic set to
		// overlap, WallA loses its "!" and the capsule, a pawn, is the one that stops the ray.
		return {
			{TEXT("multi stops at the first block; ties by registration; ghost and off never hit"), Multi(ECC_WorldStatic, nullptr), TEXT("Volume Volume2 WallA!")},
			{TEXT("ignored actor"), Multi(ECC_WorldStatic, [](auto& P, auto&, const FQueryScene& S) { P.AddIgnoredActor(S.WallA); }), TEXT("Volume Volume2 Capsule!")},
			{TEXT("ignored component"), Multi(ECC_WorldStatic, [](auto& P, auto&, const FQueryScene& S) { P.AddIgnoredComponent(RootOf(S.Volume)); }), TEXT("Volume2 WallA!")},
			{TEXT("component ignores the channel (pawn on visibility)"), Multi(ECC_Visibility, [](auto& P, auto&, const FQueryScene& S) { P.AddIgnoredActor(S.WallA); }), TEXT("Volume Volume2 WallB!")},
			{TEXT("query ignores the object type"), Multi(ECC_WorldStatic, [](auto&, FCollisionResponseParams& R, auto&) { R.CollisionResponse.SetResponse(ECC_WorldStatic, ECR_Ignore); }), TEXT("Volume Volume2 Capsule!")},
			{TEXT("query overlaps the object type: the lesser response"), Multi(ECC_WorldStatic, [](auto&, FCollisionResponseParams& R, auto&) { R.CollisionResponse.SetResponse(ECC_WorldStatic, ECR_Overlap); }), TEXT("Volume Volume2 WallA Capsule!")},
			{TEXT("ignore touches"), Multi(ECC_WorldStatic, [](auto& P, auto&, auto&) { P.bIgnoreTouches = true; }), TEXT("WallA!")},
			{TEXT("profile Pawn"), Profile(TEXT("Pawn"), false), TEXT("Volume Volume2 WallA!")},
			{TEXT("profile CharacterMesh passes the capsule"), Profile(TEXT("CharacterMesh"), true), TEXT("Volume Volume2 WallB!")},
			{TEXT("profile NoCollision"), Profile(TEXT("NoCollision"), false), TEXT("")},
			{TEXT("unknown profile"), Profile(TEXT("NoSuchProfile"), false), TEXT("")},
			{TEXT("line starting inside the volumes"), [](UWorld& W, const FQueryScene&)
				{
					// The start is the centre of both volumes, so both are reported at the start,
					// again in registration order, before the wall ahead.
					TArray<FHitResult> Hits;
					W.LineTraceMultiByChannel(Hits, FVector(150.f, 0.f, 100.f), RayEnd, ECC_WorldStatic);
					return Describe(Hits);
				}, TEXT("Volume@ Volume2@ WallA!")},
			{TEXT("line starting inside, initial overlaps off"), [](UWorld& W, const FQueryScene&)
				{
					FCollisionQueryParams Params(TEXT("Table"));
					Params.bFindInitialOverlaps = false;
					TArray<FHitResult> Hits;
					W.LineTraceMultiByChannel(Hits, FVector(150.f, 0.f, 100.f), RayEnd, ECC_WorldStatic, Params);
					return Describe(Hits);
				}, TEXT("WallA!")},
			{TEXT("sphere starting inside a wall: the block alone"), SphereMulti(FVector(295.f, 0.f, 100.f), true), TEXT("WallA!@")},
			{TEXT("sphere starting inside a wall, initial overlaps off"), SphereMulti(FVector(295.f, 0.f, 100.f), false), TEXT("Capsule!")},
			{TEXT("object types: every static body and pawn as a touch, walls no stop; the dynamic volumes not"), [](UWorld& W, const FQueryScene&)
				{
					// An object query picks bodies by their type and not by their response, so
					// nothing stops it and no name carries "!". The sphere's lowest point is at z
					// 90, which keeps the floor, also static, out of the list.
					FCollisionObjectQueryParams Objects(ECC_WorldStatic);
					Objects.AddObjectTypesToQuery(ECC_Pawn);
					TArray<FHitResult> Hits;
					W.SweepMultiByObjectType(Hits, RayStart, RayEnd, FQuat::Identity, Objects, FCollisionShape::MakeSphere(10.f));
					return Describe(Hits);
				}, TEXT("WallA Capsule WallB")},
			{TEXT("single: the first block"), [](UWorld& W, const FQueryScene&)
				{
					FHitResult Hit;
					W.LineTraceSingleByChannel(Hit, RayStart, RayEnd, ECC_WorldStatic);
					return Describe({Hit});
				}, TEXT("WallA!")},
			{TEXT("test"), [](UWorld& W, const FQueryScene&)
				{
					// The first line ends at x 250, past the volumes but short of wall A at 290.
					// Touches alone do not make the test true; the second line goes on into the
					// wall and does.
					return FString(W.LineTraceTestByChannel(RayStart, FVector(250.f, 0.f, 100.f), ECC_WorldStatic) ? TEXT("hit") : TEXT("none"))
						+ (W.LineTraceTestByChannel(RayStart, RayEnd, ECC_WorldStatic) ? TEXT(" hit") : TEXT(" none"));
				}, TEXT("none hit")},
			{TEXT("overlap: one result per component, registration order"), [](UWorld& W, const FQueryScene&)
				{
					// The sphere covers x 140 to 300 and z 20 to 180: it meets both volumes and
					// wall A's face at 290, but neither the floor nor the capsule, which begins at
					// 416. One blocking body is enough for the call to return true.
					TArray<FOverlapResult> Overlaps;
					const bool bBlock = W.OverlapMultiByChannel(Overlaps, FVector(220.f, 0.f, 100.f), FQuat::Identity, ECC_WorldStatic, FCollisionShape::MakeSphere(80.f));
					FString Out = bBlock ? TEXT("blocked:") : TEXT("clear:");
					for (const FOverlapResult& O : Overlaps)
					{
						Out += TEXT(" ") + Cast<ACollisionTestActor>(O.GetActor())->Label + (O.bBlockingHit ? TEXT("!") : TEXT(""));
					}
					return Out;
				}, TEXT("blocked: Volume Volume2 WallA!")},
		};
	}

	// Each answer is preceded by its case's name, so when two runs differ the text shows which
	// query changed.
	static FString RunAll(UWorld& InWorld, const FQueryScene& Scene)
	{
		FString All;
		for (const FQueryCase& Case : Cases())
		{
			All += FString(Case.Name) + TEXT(" = ") + Case.Run(InWorld, Scene) + TEXT("\n");
		}
		return All;
	}
};

TEST_F(FCollisionQueryTest, TableOfQueriesOnOneScene)
{
	// All rows share one scene, so a row must not move, destroy or reconfigure anything in it; a
	// row that did would change the answers of those after it.
	const FQueryScene Scene = BuildScene(World);
	for (const FQueryCase& Case : Cases())
	{
		EXPECT_EQ(Case.Run(*World, Scene), FString(Case.Expected)) << Case.Name;
	}
}

TEST_F(FCollisionQueryTest, HitDetailsOfTracesAndSweeps)
{
	const FQueryScene Scene = BuildScene(World);
	FHitResult Hit;
	// The sphere touches the face at 290 when its centre is at 280, hence Time 0.28. Location is
	// the centre of the swept shape, ImpactPoint the place on the wall, so they differ by the
	// radius.
	ASSERT_TRUE(World->SweepSingleByChannel(Hit, RayStart, RayEnd, FQuat::Identity, ECC_WorldStatic, FCollisionShape::MakeSphere(10.f)));
	EXPECT_EQ(Hit.GetActor(), Scene.WallA);
	EXPECT_NEAR(Hit.Time, 0.28f, 0.002f);
	EXPECT_NEAR(Hit.Location.X, 280.f, 0.2f);
	EXPECT_NEAR(Hit.ImpactPoint.X, 290.f, 0.2f);
	EXPECT_NEAR(Hit.Normal.X, -1.f, 0.01f);
	EXPECT_NEAR(Hit.ImpactNormal.X, -1.f, 0.01f);
	EXPECT_EQ(Hit.FaceIndex, -1);
	EXPECT_FALSE(Hit.PhysMaterial.IsValid());

	// A sphere starting 5 inside the wall's near face: out is back along -X, 15 deep.
	TArray<FHitResult> Hits;
	World->SweepMultiByChannel(Hits, FVector(295.f, 0.f, 100.f), RayEnd, FQuat::Identity, ECC_WorldStatic, FCollisionShape::MakeSphere(10.f));
	// The blocking hit at the start ends the query, so nothing farther on is reported. To get out,
	// the centre must go back from 295 to 280, which is the depth of 15.
	ASSERT_EQ(Hits.Num(), 1);
	EXPECT_EQ(Hits[0].Time, 0.f);
	EXPECT_NEAR(Hits[0].PenetrationDepth, 15.f, 0.1f);
	EXPECT_NEAR(Hits[0].Normal.X, -1.f, 0.01f);

	// The capsule's half height includes its caps: it stands on the floor at 88 and its top is
	// at 176; a capsule swept down onto the floor comes to rest at 88 (just short of it).
	ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(450.f, 0.f, 500.f), FVector(450.f, 0.f, 0.f), ECC_WorldStatic));
	EXPECT_EQ(Hit.GetActor(), Scene.Capsule);
	EXPECT_NEAR(Hit.ImpactPoint.Z, 176.f, 0.05f);
	// At x -500 nothing stands between the start and the floor, so only the floor can stop the
	// capsule.
	ASSERT_TRUE(World->SweepSingleByChannel(Hit, FVector(-500.f, 0.f, 400.f), FVector(-500.f, 0.f, -100.f), FQuat::Identity, ECC_WorldStatic, FCollisionShape::MakeCapsule(34.f, 88.f)));
	EXPECT_EQ(Hit.GetActor(), Scene.Floor);
	EXPECT_NEAR(Hit.Location.Z, 88.f, 0.05f);

	// A box passing beside wall A's end reaches it only by its width: unrotated, and the same
	// space as a box turned a quarter about Z with its extents swapped.
	const FVector Beside(0.f, 510.f, 100.f);
	const FVector BesideEnd = Beside + FVector(1000.f, 0.f, 0.f);
	// The sweep runs at y 510 and wall A ends at 500. The box's half width of 20 reaches y 490 and
	// so meets the wall; its half length of 5 stops the centre at 290 - 5 = 285.
	ASSERT_TRUE(World->SweepSingleByChannel(Hit, Beside, BesideEnd, FQuat::Identity, ECC_WorldStatic, FCollisionShape::MakeBox(FVector(5.f, 20.f, 5.f))));
	EXPECT_EQ(Hit.GetActor(), Scene.WallA);
	EXPECT_NEAR(Hit.Location.X, 285.f, 0.2f);
	ASSERT_TRUE(World->SweepSingleByChannel(Hit, Beside, BesideEnd, FQuat(FVector::UpVector, HALF_PI), ECC_WorldStatic, FCollisionShape::MakeBox(FVector(20.f, 5.f, 5.f))));
	EXPECT_EQ(Hit.GetActor(), Scene.WallA);
	EXPECT_NEAR(Hit.Location.X, 285.f, 0.2f);
	// Turned an eighth, the box leads with a corner 17.7 ahead of its centre and reaches 17.7 to
	// the side: it meets the wall 17.7 early beside its end, and passes it 19 beside, where the
	// unturned box would touch.
	const FQuat Eighth(FVector::UpVector, PI / 4.f);
	// Both reaches are (5 + 20) / sqrt(2) = 17.7. The leading corner also lies (20 - 5) / sqrt(2)
	// = 10.6 towards the wall, at y 499.4, just inside the end at 500. Turned the other way, that
	// corner would pass outside the wall and the distance would be another.
	ASSERT_TRUE(World->SweepSingleByChannel(Hit, Beside, BesideEnd, Eighth, ECC_WorldStatic, FCollisionShape::MakeBox(FVector(5.f, 20.f, 5.f))));
	EXPECT_EQ(Hit.GetActor(), Scene.WallA);
	EXPECT_NEAR(Hit.Location.X, 290.f - 25.f / FMath::Sqrt(2.f), 0.2f);
	// Turned, the box reaches y 519 - 17.7 = 501.3 and clears the end at 500; unturned it would
	// reach 499. A query that tested the unturned box would therefore hit here.
	const FVector Farther(0.f, 519.f, 100.f);
	const bool bFartherHit = World->SweepSingleByChannel(Hit, Farther, Farther + FVector(1000.f, 0.f, 0.f), Eighth, ECC_WorldStatic, FCollisionShape::MakeBox(FVector(5.f, 20.f, 5.f)));
	// The actor is read only when the sweep reports a hit; after a miss, Hit says nothing about
	// this sweep.
	EXPECT_TRUE(!bFartherHit || Hit.GetActor() != Scene.WallA);
	// Starting inside the wall, turned, it is an initial overlap.
	ASSERT_TRUE(World->SweepSingleByChannel(Hit, FVector(300.f, 0.f, 100.f), FVector(300.f, 0.f, 50.f), Eighth, ECC_WorldStatic, FCollisionShape::MakeBox(FVector(5.f, 20.f, 5.f))));
	EXPECT_EQ(Hit.GetActor(), Scene.WallA);
	EXPECT_TRUE(Hit.bStartPenetrating);
}

TEST_F(FCollisionQueryTest, SceneBuiltTwiceAnswersAlikeAlsoAfterItsPartsMovedAwayAndBack)
{
	const FQueryScene First = BuildScene(World);
	const FString Answers = RunAll(*World, First);

	// The second world is started for play before anything is spawned in it, then given the same
	// layout in the same order. Equal answers show that they depend on the scene and not on the
	// world that holds it.
	UWorld* Other = UWorld::CreateWorld(EWorldType::Game, false, TEXT("CollisionTwin"));
	Other->InitializeActorsForPlay(FURL());
	Other->BeginPlay();
	const FQueryScene Second = BuildScene(Other);
	EXPECT_EQ(RunAll(*Other, Second), Answers);

	// Volume2 is moved before Volume, against their registration order. If moving a body gave it a
	// new place in the order, the tie at x 100 would come out differently and the answers would no
	// longer match.
	for (ACollisionTestActor* Part : {First.Volume2, First.Volume, First.WallA, First.Capsule})
	{
		const FVector Home = Part->GetActorLocation();
		// Far enough to take each part, wall A's half width of 500 included, wholly off the ray
		// and the floor before it returns.
		Part->SetActorLocation(Home + FVector(5000.f, 5000.f, 0.f));
		Part->SetActorLocation(Home);
	}
	EXPECT_EQ(RunAll(*World, First), Answers);
	Other->DestroyWorld(false);
}

TEST_F(FCollisionQueryTest, BadInputGivesNoHitAndNeverReachesTheScene)
{
	const FQueryScene Scene = BuildScene(World);
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	FHitResult Hit;
	// Each of the three calls has one bad value and is otherwise a query that could run: a NaN
	// start, a negative radius, a NaN in the rotation.
	EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, FVector(NaN, 0.f, 100.f), RayEnd, ECC_WorldStatic));
	EXPECT_FALSE(World->SweepSingleByChannel(Hit, RayStart, RayEnd, FQuat::Identity, ECC_WorldStatic, FCollisionShape::MakeSphere(-1.f)));
	EXPECT_FALSE(World->SweepSingleByChannel(Hit, RayStart, RayEnd, FQuat(NaN, 0.f, 0.f, 1.f), ECC_WorldStatic, FCollisionShape::MakeBox(FVector(5.f))));

	// A non-finite transform keeps the body where it was.
	RootOf(Scene.WallA)->SetWorldLocation(FVector(NaN, 0.f, 0.f));
	// Wall A must still answer from its old place: had the NaN reached its body, the ray would
	// miss it or stop elsewhere.
	EXPECT_TRUE(World->LineTraceSingleByChannel(Hit, RayStart, RayEnd, ECC_WorldStatic));
	EXPECT_EQ(Hit.GetActor(), Scene.WallA);
}

// A trace by a profile nobody defined, made every frame, warns once and still hits nothing.
TEST_F(FCollisionQueryTest, QueriesByAnUnknownProfileWarnOnceAndHitNothing)
{
	BuildScene(World);
	// Set up before the first query, so the single warning that is expected falls within the
	// capture.
	FCapturedLog Log(TEXT("LogWorldCollision"));
	for (int32 Frame = 0; Frame < 5; ++Frame)
	{
		TArray<FHitResult> Hits;
		EXPECT_FALSE(World->LineTraceMultiByProfile(Hits, RayStart, RayEnd, TEXT("NoProfileByThisName")));
		EXPECT_TRUE(Hits.IsEmpty());
		FHitResult Hit;
		// The single trace uses a name of its own. With a shared name, one warning would serve
		// both kinds of query and the counts below could not tell which of them gave it.
		EXPECT_FALSE(World->LineTraceSingleByProfile(Hit, RayStart, RayEnd, TEXT("NoOtherProfileByThisName")));
	}
	EXPECT_EQ(Log.CountLinesWith("unknown collision profile NoProfileByThisName"), 1);
	EXPECT_EQ(Log.CountLinesWith("unknown collision profile NoOtherProfileByThisName"), 1);
}

TEST_F(FCollisionQueryTest, ClosestPointOnCollision)
{
	const FQueryScene Scene = BuildScene(World);
	UPrimitiveComponent* Capsule = RootOf(Scene.Capsule);
	FVector OnBody;
	// The capsule's axis is at y 0 and its radius 34, so from y 100 the distance is 100 - 34 = 66
	// and the nearest point lies at y 34.
	EXPECT_NEAR(Capsule->GetClosestPointOnCollision(FVector(450.f, 100.f, 88.f), OnBody), 66.f, 0.01f);
	EXPECT_NEAR(OnBody.Y, 34.f, 0.01f);
	// A point inside gives exactly 0, which is a valid answer; a body without collision gives -1.
	// Callers must tell the two apart by sign. From z 300 the distance to the top at 176 is 124.
	EXPECT_EQ(Capsule->GetClosestPointOnCollision(FVector(450.f, 0.f, 100.f), OnBody), 0.f);
	EXPECT_NEAR(Capsule->GetClosestPointOnCollision(FVector(450.f, 0.f, 300.f), OnBody), 124.f, 0.01f);
	EXPECT_EQ(RootOf(Scene.Off)->GetClosestPointOnCollision(FVector::ZeroVector, OnBody), -1.f);
}

TEST_F(FCollisionQueryTest, ADestroyedHitActorReadsNull)
{
	const FQueryScene Scene = BuildScene(World);
	FHitResult Hit;
	ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, RayStart, RayEnd, ECC_WorldStatic));
	Scene.WallA->Destroy();
	// The hit does not keep its actor alive. Once the collection has run, both getters must give
	// null rather than a stale pointer, and the same trace must find the next body, the capsule.
	CollectGarbage(RF_NoFlags);
	EXPECT_EQ(Hit.GetActor(), nullptr);
	EXPECT_EQ(Hit.GetComponent(), nullptr);
	ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, RayStart, RayEnd, ECC_WorldStatic));
	EXPECT_EQ(Hit.GetActor(), Scene.Capsule);
}

TEST_F(FCollisionQueryTest, ProfilesFromTheEngineIni)
{
	UCollisionProfile* Profiles = UCollisionProfile::Get();
	FCollisionResponseTemplate Template;
	ASSERT_TRUE(Profiles->GetProfileTemplate(TEXT("EnemyMesh"), Template));
	EXPECT_EQ(Template.ObjectType, ECC_Pawn);
	EXPECT_EQ(Template.CollisionEnabled, ECollisionEnabled::QueryOnly);
	EXPECT_EQ(Template.ResponseToChannels.GetResponse(ECC_GameTraceChannel8), ECR_Ignore);
	EXPECT_EQ(Template.ResponseToChannels.GetResponse(ECC_WorldStatic), ECR_Block);
	// Starts at a value that is no usable channel, so the check below can pass only if the lookup
	// wrote the result.
	ECollisionChannel Channel = ECC_MAX;
	ASSERT_TRUE(Profiles->GetChannelByName(TEXT("SurfaceTrace"), Channel));
	EXPECT_EQ(Channel, ECC_GameTraceChannel4);
	for (const TCHAR* Name : {TEXT("BlockAll"), TEXT("NoCollision"), TEXT("Pawn"), TEXT("CharacterMesh"), TEXT("Player"), TEXT("Enemy"), TEXT("EnemyMesh")})
	{
		EXPECT_TRUE(Profiles->GetProfileTemplate(Name, Template)) << Name;
	}
	EXPECT_FALSE(Profiles->GetProfileTemplate(TEXT("Missing"), Template));

	// An unknown profile keeps the component's settings.
	const FQueryScene Scene = BuildScene(World);
	UPrimitiveComponent* Capsule = RootOf(Scene.Capsule);
	Capsule->SetCollisionProfileName(TEXT("Missing"));
	// The capsule was spawned with the Pawn profile. The failed lookup must change neither the
	// name nor the object type, so no half-applied state is left.
	EXPECT_EQ(Capsule->GetCollisionProfileName(), FName(TEXT("Pawn")));
	EXPECT_EQ(Capsule->GetCollisionObjectType(), ECC_Pawn);
}

TEST_F(FCollisionQueryTest, MalformedProfileLinesAreSkippedTheOthersLoad)
{
	const FString Section(TEXT("/Script/Engine.CollisionProfile"));
	// Kept unchanged for the restore at the end; the broken lines go into a copy.
	TArray<FString> Lines;
	GConfig->GetArray(*Section, TEXT("Profiles"), Lines, GEngineIni);
	TArray<FString> Broken = Lines;
	// Each bad line has one defect: no closing bracket, an unknown object type, an unknown channel
	// among the custom responses. The last one shows that a single bad response drops the whole
	// profile. The good line comes after all three, so it loads only if a bad line does not end
	// the reading.
	Broken.Add(TEXT("(Name=\"Unclosed\",CollisionEnabled=QueryOnly"));
	Broken.Add(TEXT("(Name=\"BadType\",CollisionEnabled=QueryOnly,ObjectTypeName=\"NoSuchChannel\")"));
	Broken.Add(TEXT("(Name=\"BadChannel\",CollisionEnabled=QueryOnly,ObjectTypeName=\"Pawn\",CustomResponses=((Channel=\"Nowhere\",Response=ECR_Ignore)))"));
	Broken.Add(TEXT("(Name=\"Fine\",CollisionEnabled=QueryOnly,ObjectTypeName=\"WallTrace\")"));
	GConfig->SetArray(*Section, TEXT("Profiles"), Broken, GEngineIni);
	UCollisionProfile* Profiles = UCollisionProfile::Get();
	Profiles->LoadProfileConfig();

	FCollisionResponseTemplate Template;
	EXPECT_FALSE(Profiles->GetProfileTemplate(TEXT("Unclosed"), Template));
	EXPECT_FALSE(Profiles->GetProfileTemplate(TEXT("BadType"), Template));
	EXPECT_FALSE(Profiles->GetProfileTemplate(TEXT("BadChannel"), Template));
	ASSERT_TRUE(Profiles->GetProfileTemplate(TEXT("Fine"), Template));
	// The ini gives WallTrace to this channel, so the good line's type was looked up by its
	// project name.
	EXPECT_EQ(Template.ObjectType, ECC_GameTraceChannel8);
	EXPECT_TRUE(Profiles->GetProfileTemplate(TEXT("Pawn"), Template));

	// Setting the lines alone would leave the test's profiles loaded, so the reload has to follow.
	GConfig->SetArray(*Section, TEXT("Profiles"), Lines, GEngineIni);
	Profiles->LoadProfileConfig();
}

TEST_F(FCollisionQueryTest, SurfaceNamesFromTheEngineIni)
{
	const FString Section(TEXT("/Script/Engine.PhysicsSettings"));
	TArray<FString> Saved;
	GConfig->GetArray(*Section, TEXT("PhysicalSurfaces"), Saved, GEngineIni);
	// Types 1 and 3 are named and 2 is left out, so a loader that numbered names by their place in
	// the list would give Flesh to type 2 and fail.
	GConfig->SetArray(*Section, TEXT("PhysicalSurfaces"), {TEXT("(Type=SurfaceType1,Name=\"Rock\")"), TEXT("(Type=SurfaceType3,Name=\"Flesh\")")}, GEngineIni);
	UPhysicsSettings* Settings = UPhysicsSettings::Get();
	Settings->LoadSurfaceConfig();
	EXPECT_EQ(Settings->GetSurfaceName(SurfaceType1), FName(TEXT("Rock")));
	EXPECT_EQ(Settings->GetSurfaceName(SurfaceType3), FName(TEXT("Flesh")));
	EXPECT_EQ(Settings->GetSurfaceName(SurfaceType2), NAME_None) << "a surface the project names nowhere";
	EXPECT_EQ(Settings->GetSurfaceName(SurfaceType_Default), NAME_None);
	GConfig->SetArray(*Section, TEXT("PhysicalSurfaces"), Saved, GEngineIni);
	Settings->LoadSurfaceConfig();
}

TEST_F(FCollisionQueryTest, ALineStartingInsideManyVolumesThatIgnoreItFindsOnlyTheShapesItMeets)
{
	// More volumes around the start than a query keeps without the heap, each ignoring the
	// channel, among them one that overlaps it; a wall ahead.
	for (int32 Index = 0; Index < 24; ++Index)
	{
		// Centres run from x 0 to 23 with radius 80, so the line's start at x 0 is inside all 24.
		// The response to Visibility is set after MakeVolume so that it has the last word.
		SpawnSphere(World, FString::Printf(TEXT("Ignoring%d"), Index), FVector(Index, 0.f, 100.f), 80.f, TEXT("BlockAll"), [](UPrimitiveComponent& C) {
			MakeVolume(C);
			C.SetCollisionResponseToChannel(ECC_Visibility, ECR_Ignore);
		});
	}
	// Registered after all the ignoring volumes, and the start is 10 from its centre, well within
	// its radius of 40. It must be found however many ignored bodies surround the same point.
	SpawnSphere(World, TEXT("Seen"), FVector(10.f, 0.f, 100.f), 40.f, TEXT("BlockAll"), MakeVolume);
	SpawnBox(World, TEXT("Wall"), FVector(300.f, 0.f, 100.f), FVector(10.f, 100.f, 100.f));
	TArray<FHitResult> Hits;
	World->LineTraceMultiByChannel(Hits, FVector(0.f, 0.f, 100.f), FVector(1000.f, 0.f, 100.f), ECC_Visibility);
	EXPECT_EQ(Describe(Hits), TEXT("Seen@ Wall!"));
}

TEST_F(FCollisionQueryTest, ALinesStartInsideHitsAreThoseOfAPointTestAtItsStartAndNoneOfItsOtherHits)
{
	// Shapes of every kind packed together, some of them overlapping, volumes among them, one
	// that ignores the channel; the first half rest in the broadphase, the later ones are new.
	SpawnBox(World, TEXT("Floor"), FVector(0.f, 0.f, -10.f), FVector(400.f, 400.f, 10.f));
	SpawnBox(World, TEXT("Block"), FVector(0.f, 0.f, 50.f), FVector(60.f, 40.f, 50.f));
	SpawnSphere(World, TEXT("Ball"), FVector(70.f, 0.f, 60.f), 45.f);
	SpawnCapsule(World, TEXT("Pawn"), FVector(-90.f, 30.f, 88.f), 34.f, 88.f);
	SpawnBox(World, TEXT("Volume"), FVector(20.f, 20.f, 60.f), FVector(90.f, 90.f, 60.f), TEXT("BlockAll"), MakeVolume);
	World->GetCollisionScene()->EndFrame();
	World->GetCollisionScene()->EndFrame();
	SpawnSphere(World, TEXT("Bubble"), FVector(0.f, -60.f, 80.f), 70.f, TEXT("BlockAll"), MakeVolume);
	SpawnBox(World, TEXT("Thin"), FVector(40.f, -40.f, 100.f), FVector(100.f, 0.5f, 100.f));
	SpawnBox(World, TEXT("Blind"), FVector(-20.f, 0.f, 40.f), FVector(30.f, 30.f, 30.f), TEXT("BlockAll"),
		[](UPrimitiveComponent& C) { C.SetCollisionResponseToChannel(ECC_WorldStatic, ECR_Ignore); });
	const FCollisionScene& Scene = *World->GetCollisionScene();
	// The query side blocks on every channel, so each body's own response decides the result;
	// Blind, which ignores this channel, must be missing from both lists.
	FCollisionSceneFilter Filter;
	Filter.Channel = ECC_WorldStatic;
	Filter.QueryResponses.SetAllChannels(ECR_Block);
	// A fixed seed gives the same 3000 lines on every run, so the line number in a failure message
	// leads back to the same case.
	FRandomStream Random(29);
	int32 Inside = 0;
	for (int32 Line = 0; Line < 3000; ++Line)
	{
		// Starts in and around the pack, a few on the block's faces; lines short and long, some
		// along an axis.
		FVector Start(Random.FRandRange(-160.f, 160.f), Random.FRandRange(-160.f, 160.f), Random.FRandRange(-30.f, 200.f));
		if (Line % 7 == 0)
		{
			Start.X = Line % 2 == 0 ? 60.f : -60.f;
		}
		FVector Move = Random.GetUnitVector() * (Line % 3 == 0 ? Random.FRandRange(1.f, 20.f) : Random.FRandRange(100.f, 2000.f));
		if (Line % 5 == 0)
		{
			Move = FVector(Move.X, 0.f, 0.f);
		}
		FCollisionSceneHits AtStart;
		// A line shape without any length is a point, so this overlap lists the bodies that
		// contain the start.
		Scene.Overlap(FCollisionShape::LineShape, FQuat::Identity, Start, Filter, AtStart);
		FCollisionSceneHits Hits;
		Scene.Sweep(FCollisionShape::LineShape, FQuat::Identity, Start, Start + Move, Filter, true, Hits);
		TArray<const UPrimitiveComponent*> Expected;
		for (const FCollisionSceneHit& Hit : AtStart)
		{
			Expected.Add(Hit.Component);
		}
		TArray<const UPrimitiveComponent*> Found;
		for (const FCollisionSceneHit& Hit : Hits)
		{
			if (Hit.bStartPenetrating)
			{
				Found.Add(Hit.Component);
				// Exact equality: a hit at the start reports the start itself, not a nearby point
				// on the surface.
				EXPECT_EQ(Hit.ImpactPoint, Start);
			}
			else
			{
				// A body is either around the start or entered later, never both; a second hit on
				// leaving or touching it again would fail here.
				EXPECT_FALSE(Expected.Contains(Hit.Component)) << "line " << Line << ": a hit on a body it starts inside";
			}
		}
		// The arrays are compared element by element, so the order must agree as well as the
		// bodies.
		EXPECT_EQ(Found, Expected) << "line " << Line << " from " << TCHAR_TO_UTF8(*Start.ToString());
		Inside += Expected.Num() > 0 ? 1 : 0;
	}
	// Two empty lists also compare equal, so without this count the loop could pass while testing
	// nothing. More than a tenth of the lines must start inside some body.
	EXPECT_GT(Inside, 300) << "lines started inside bodies";
}
