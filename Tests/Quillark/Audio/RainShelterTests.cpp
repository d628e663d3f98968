/*
 * Tests a shelter component that works in two steps: SetupAudioRaycasts lays out a batch of rays
 * around the root, and ParseAudioRaycasts walks the batch with a running index and places emitters
 * from acceptable hits. Between the two, Hit writes results into the rays by hand, so the outcome
 * does not depend on real geometry. Settings and internal state are reached by property name.
 * Raycasts and CurrentIndex belong together: a test that starts a new batch to parse resets both.
 */
#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "AudioManagerTest.h"
#include "Game/Audio/AudioWeatherRainShelterSystem.h"
#include "GameFramework/Actor.h"
#include "PhysicalMaterials/PhysicalMaterial.h"
#include "PhysicsEngine/PhysicsSettings.h"
#include "UObject/UnrealType.h"

// A shelter's emitters around a root at (1000, 0, 500); content's settings set by name.
class FRainShelterTest : public FAudioManagerTest
{
protected:
	virtual void SetUp() override
	{
		Start();
		AActor* Owner = World->SpawnActor<AActor>();
		Shelter = NewObject<UAudioWeatherRainShelterSystem>(Owner);
		Shelter->RegisterComponent();
		SetVector(TEXT("RootPosition"), Root);
		// With the root at height 500, rays start at 500 + 1000 = 1500 and end at 1500 - 3000 =
		// -1500.
		SetFloat(TEXT("RainfallRayHeight"), 1000.f);
		SetFloat(TEXT("RainfallRayLength"), 3000.f);
		SetFloat(TEXT("LerpOrSnapDistanceThreshold"), 500.f);
		SetFloat(TEXT("HorizontalLerpRate"), 2.f);
		SetFloat(TEXT("VerticalLerpRate"), 2.f);
		// Emitters and Directions run in parallel: entry 2 of each belongs to the direction at 90
		// degrees.
		for (int32 Index = 0; Index < 8; ++Index)
		{
			UAkComponent* Emitter = NewObject<UAkComponent>(Owner);
			Emitter->RegisterComponent();
			Emitter->SetWorldLocation(Root);
			Emitters.Add(Emitter);
			Directions.Add(FVector::ForwardVector.RotateAngleAxis(45.f * Index, FVector::UpVector));
		}
	}

	// These helpers look properties up by name and exact type. A renamed or retyped property
	// yields null, and the test crashes here instead of failing an expectation.
	void SetFloat(const TCHAR* Name, float Value) { FindFProperty<FFloatProperty>(Shelter->GetClass(), Name)->SetPropertyValue_InContainer(Shelter, Value); }
	void SetBool(const TCHAR* Name, bool bValue) { FindFProperty<FBoolProperty>(Shelter->GetClass(), Name)->SetPropertyValue_InContainer(Shelter, bValue); }
	// Nothing checks the struct's type, so the name must be that of an FVector property.
	void SetVector(const TCHAR* Name, const FVector& Value) { *FindFProperty<FStructProperty>(Shelter->GetClass(), Name)->ContainerPtrToValuePtr<FVector>(Shelter) = Value; }
	int32 CurrentIndex() const { return FindFProperty<FIntProperty>(Shelter->GetClass(), TEXT("CurrentIndex"))->GetPropertyValue_InContainer(Shelter); }
	// Returns the component's own array, not a copy, so Reset and Hit change what the next parse
	// reads.
	TArray<FAsyncRaycast>& Raycasts() const { return *FindFProperty<FArrayProperty>(Shelter->GetClass(), TEXT("Raycasts"))->ContainerPtrToValuePtr<TArray<FAsyncRaycast>>(Shelter); }

	// Checks must match the count given to SetupAudioRaycasts, since it decides how rays are
	// grouped by emitter. Below and Above are positive distances from the root's height.
	void Parse(int32 Checks, TArray<FVector>& Positions, int32 Below = 100, int32 Above = 100, int32 NoOfEmitters = 8)
	{
		Shelter->ParseAudioRaycasts(0, 8, NoOfEmitters, Checks, Positions, Below, Above, Materials, Directions, Emitters, Event(TEXT("Play_Rain_Shelter")));
	}

	// Ray Index reports a hit Dz above the root.
	void Hit(int32 Index, float Dz, UPhysicalMaterial* Material = nullptr)
	{
		FAsyncRaycast& Ray = Raycasts()[Index];
		Ray.HitReturn = true;
		Ray.HitResult.bBlockingHit = true;
		// Keeps the ray's own X and Y, so the hit lies on the ray and only its height varies.
		// Index must lie within the batch already set up.
		Ray.HitResult.ImpactPoint = FVector(Ray.Start.X, Ray.Start.Y, Root.Z + Dz);
		Ray.HitResult.PhysMaterial = Material;
	}

	int32 Posts(int32 Emitter) const { return ComponentCalls(Emitters[Emitter], EAkComponentCallKind::PostEvent, TEXT("Play_Rain_Shelter")); }

	const FVector Root = FVector(1000.f, 0.f, 500.f);
	UAudioWeatherRainShelterSystem* Shelter = nullptr;
	TArray<UAkComponent*> Emitters;
	TArray<FVector> Directions;
	TArray<TEnumAsByte<EPhysicalSurface>> Materials;
	const TArray<float> Distances = {100.f, 200.f, 300.f, 400.f};
};

TEST_F(FRainShelterTest, EachEmitterGetsOneRayInTheOpenAndEveryDistanceUnderCover)
{
	for (const bool bCovered : {false, true})
	{
		SCOPED_TRACE(bCovered ? TEXT("covered") : TEXT("open"));
		SetBool(TEXT("bIsRootCovered"), bCovered);
		// Emptying the batch without rewinding the index would make the next parse start past its
		// rays.
		Raycasts().Reset();
		FindFProperty<FIntProperty>(Shelter->GetClass(), TEXT("CurrentIndex"))->SetPropertyValue_InContainer(Shelter, 0);
		Shelter->SetupAudioRaycasts(0, 8, 8, 4, Distances, Directions);
		const int32 Expected = bCovered ? 32 : 8;
		ASSERT_EQ(Raycasts().Num(), Expected);
		// Under cover rays are grouped by emitter, four each: 4 * 2 + 3 = 11 is emitter 2's last,
		// at 400. In the open, ray 2 is its single one, at the first distance of 100.
		const FAsyncRaycast& Ray = Raycasts()[bCovered ? 4 * 2 + 3 : 2];
		const FVector Along = Directions[2] * (bCovered ? 400.f : 100.f);
		EXPECT_TRUE(Ray.Start.Equals(FVector(Root.X + Along.X, Root.Y + Along.Y, 1500.f), 1e-3f));
		EXPECT_TRUE(Ray.End.Equals(FVector(Root.X + Along.X, Root.Y + Along.Y, -1500.f), 1e-3f));
		EXPECT_FALSE(Ray.HitReturn);
		TArray<FVector> Positions;
		Parse(4, Positions);
		// The index moves past the whole batch even though no ray hit.
		EXPECT_EQ(CurrentIndex(), Expected);
		EXPECT_EQ(Positions.Num(), 0) << "no hits, no positions";
	}
}

TEST_F(FRainShelterTest, TheFirstHitWithinTheThresholdsPlacesTheEmitter)
{
	struct FCase
	{
		const TCHAR* Name;
		float Dz;
		int32 Below;
		bool bTaken;
	};
	// The band around the root decides: with Below 100 it runs from 400 to 600, so a hit at 350 is
	// refused; with Below 200 it starts at 300 and the same hit is taken. The case of 101 lies
	// just over the upper edge.
	const FCase Cases[] = {
		{TEXT("150 below against 100"), -150.f, 100, false},
		{TEXT("150 below against 200"), -150.f, 200, true},
		{TEXT("on the root"), 0.f, 100, true},
		{TEXT("above the ceiling"), 101.f, 100, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Raycasts().Reset();
		FindFProperty<FIntProperty>(Shelter->GetClass(), TEXT("CurrentIndex"))->SetPropertyValue_InContainer(Shelter, 0);
		Shelter->SetupAudioRaycasts(0, 8, 8, 4, Distances, Directions);
		// The root is not covered here, so ray 3 belongs to emitter 3, and a taken hit grows
		// Positions to four entries.
		Hit(3, Case.Dz);
		TArray<FVector> Positions;
		Parse(4, Positions, Case.Below);
		EXPECT_EQ(Positions.Num(), Case.bTaken ? 4 : 0);
		if (Case.bTaken)
		{
			EXPECT_EQ(Positions[3].Z, Root.Z + Case.Dz);
			EXPECT_EQ(Positions[0], FVector::ZeroVector) << "new entries are zero";
		}
	}
}

TEST_F(FRainShelterTest, ASurfaceSwitchChangesOnlyWithTheSurface)
{
	SetBool(TEXT("bSetMaterialSwitch"), true);
	SetBool(TEXT("bIsRootCovered"), true);
	// The surface table is shared by the process, so it is put back at the end.
	const TArray<FPhysicalSurfaceName> Saved = UPhysicsSettings::Get()->PhysicalSurfaces;
	UPhysicsSettings::Get()->PhysicalSurfaces = {{SurfaceType1, TEXT("Tin")}};
	UPhysicalMaterial* Tin = NewObject<UPhysicalMaterial>();
	Tin->SurfaceType = SurfaceType1;
	// A range of one emitter under cover makes four rays, all for emitter 0.
	Shelter->SetupAudioRaycasts(0, 1, 8, 4, Distances, Directions);
	Hit(0, -500.f, Tin);
	Hit(1, -50.f, Tin);
	TArray<FVector> Positions;
	Shelter->ParseAudioRaycasts(0, 1, 8, 4, Positions, 100, 100, Materials, Directions, Emitters, Event(TEXT("Play_Rain_Shelter")));
	ASSERT_EQ(Materials.Num(), 1);
	EXPECT_EQ(Materials[0], SurfaceType1);
	EXPECT_EQ(*Emitters[0]->FindSwitchState(TEXT("Material")), TEXT("Tin")) << "the second ray's, the first lay too low";
	EXPECT_EQ(Positions[0].Z, Root.Z - 50.f);
	// All four rays are consumed although the second already placed the emitter; otherwise the
	// next emitter would start on this one's leftovers.
	EXPECT_EQ(CurrentIndex(), 4);
	UPhysicsSettings::Get()->PhysicalSurfaces = Saved;
}

TEST_F(FRainShelterTest, AParseNeverReadsPastItsRaysNorGrowsPastItsEmitters)
{
	Shelter->SetupAudioRaycasts(0, 8, 8, 4, Distances, Directions);
	Hit(7, 0.f);
	TArray<FVector> Positions;
	Parse(4, Positions);
	// A second parse of the same batch reads past its end: nothing is taken.
	Parse(4, Positions);
	// Each parse advances by eight, from 0 to 8 and then to 16, although the batch holds only
	// eight rays.
	EXPECT_EQ(CurrentIndex(), 16);
	EXPECT_EQ(Positions.Num(), 8);
	Raycasts().Reset();
	FindFProperty<FIntProperty>(Shelter->GetClass(), TEXT("CurrentIndex"))->SetPropertyValue_InContainer(Shelter, 0);
	Shelter->SetupAudioRaycasts(0, 8, 8, 4, Distances, Directions);
	Hit(7, 0.f);
	TArray<FVector> Fewer;
	Parse(4, Fewer, 100, 100, 5);
	EXPECT_EQ(Fewer.Num(), 0) << "emitter 7 is past the five";
	// A layout shorter than the range still makes a batch of its shape, with rays that hit nothing.
	Raycasts().Reset();
	Shelter->SetupAudioRaycasts(0, 8, 8, 4, TArray<float>(), TArray<FVector>{Directions[0]});
	EXPECT_EQ(Raycasts().Num(), 8);
	// Emitter 5 has no direction, so its ray has zero length but still fills its slot and keeps
	// the later indices aligned.
	EXPECT_EQ(Raycasts()[5].Start, Raycasts()[5].End);
}

TEST_F(FRainShelterTest, AnEmitterStaysNearItsPointSnapsFromTheThresholdAndEasesBetween)
{
	struct FCase
	{
		const TCHAR* Name;
		float Away;
		bool bMoves;
		bool bSnaps;
	};
	const FCase Cases[] = {
		{TEXT("9 units: stays"), 9.f, false, false},
		{TEXT("at the threshold: snaps"), 500.f, true, true},
		{TEXT("between: eases"), 200.f, true, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UAkComponent* Emitter = Emitters[0];
		Emitter->SetWorldLocation(Root);
		// The cases share one emitter and its call log grows, so only the difference counts.
		const int32 PostsBefore = Posts(0);
		const FVector Target = Root + FVector(Case.Away, 0.f, 0.f);
		Shelter->UpdateEmitterPositionCPP(Emitter, Target, Event(TEXT("Play_Rain_Shelter")));
		const FVector Now = Emitter->GetComponentLocation();
		EXPECT_EQ(Now != Root, Case.bMoves);
		EXPECT_EQ(Now == Target, Case.bSnaps);
		// Of the three outcomes only a snap posts the event; easing moves the emitter without
		// posting.
		EXPECT_EQ(Posts(0) - PostsBefore, Case.bSnaps ? 1 : 0);
		if (Case.bMoves && !Case.bSnaps)
		{
			// An ease must land strictly between start and target; the exact step is left open.
			EXPECT_GT(Now.X, Root.X);
			EXPECT_LT(Now.X, Target.X);
		}
	}
}

TEST_F(FRainShelterTest, TheDirectionAgreementIsSentWhenItChangesByMoreThanItsMargin)
{
	struct FCase
	{
		const TCHAR* Name;
		FVector Offset;
		float Sent;
	};
	// The agreement is the cosine between the two directions moved from -1..1 to 0..1: opposite
	// gives (-1 + 1) / 2 = 0, perpendicular gives 0.5.
	const FCase Cases[] = {
		{TEXT("as planned"), FVector(300.f, 0.f, 40.f), 1.f},
		{TEXT("opposite"), FVector(-300.f, 0.f, 0.f), 0.f},
		{TEXT("perpendicular"), FVector(0.f, 300.f, 0.f), 0.5f},
	};
	// A fresh emitter for each case, so that no earlier value on the same emitter can hold back
	// the send.
	int32 Emitter = 0;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Emitters[Emitter]->SetWorldLocation(Root + Case.Offset);
		// The planned direction is neither flat nor of unit length, yet the first case expects
		// exactly 1, so height and length must not count.
		Shelter->FindDotProductOfNewPositionAndIntendedCPP(Emitters[Emitter], FVector(2.f, 0.f, 7.f));
		ASSERT_NE(Emitters[Emitter]->FindRTPCValue(UAudioWeatherRainShelterSystem::DotProductParameter), nullptr);
		EXPECT_NEAR(*Emitters[Emitter]->FindRTPCValue(UAudioWeatherRainShelterSystem::DotProductParameter), Case.Sent, 1e-5f);
		++Emitter;
	}
	// Turned by a little: within the margin, nothing sent.
	Emitters[0]->SetWorldLocation(Root + FVector(300.f, 30.f, 0.f));
	Shelter->FindDotProductOfNewPositionAndIntendedCPP(Emitters[0], FVector::ForwardVector);
	EXPECT_EQ(ComponentCalls(Emitters[0], EAkComponentCallKind::SetRTPC, UAudioWeatherRainShelterSystem::DotProductParameter), 1);
	// At 45 degrees the value is about 0.854, far enough from 1 to be sent.
	Emitters[0]->SetWorldLocation(Root + FVector(300.f, 300.f, 0.f));
	Shelter->FindDotProductOfNewPositionAndIntendedCPP(Emitters[0], FVector::ForwardVector);
	EXPECT_EQ(ComponentCalls(Emitters[0], EAkComponentCallKind::SetRTPC, UAudioWeatherRainShelterSystem::DotProductParameter), 2);
}
