/*
 * Drives the engine's presentation objects (materials, instanced meshes, lights, camera shakes,
 * on-screen messages and view rotation) and reads back the state and records they keep, so nothing
 * has to be drawn to check them. Several tests compare the final state with a separate record of
 * writes, calls or starts, and the two counts differ on purpose where a request is refused,
 * replaced or reused. Those counts cover the whole test, so one more call early on shifts the
 * numbers expected further down. A test that makes a second world or swaps the global engine puts
 * that right itself.
 */
#include "EngineTestWorld.h"
#include "PresentationTestTypes.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/PointLightComponent.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Kismet/KismetMaterialLibrary.h"
#include "Kismet/KismetSystemLibrary.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Materials/MaterialParameterCollection.h"
#include "Materials/MaterialParameterCollectionInstance.h"

class FPresentationRecorderTest : public FEngineWorldTest
{
protected:
	// The owner is passed as the outer, which is how a component knows its actor, so it has to be
	// in place before RegisterComponent runs.
	template <class T>
	T* AddComponent(AActor* Owner)
	{
		T* Component = NewObject<T>(Owner);
		Component->RegisterComponent();
		return Component;
	}
};

TEST_F(FPresentationRecorderTest, DynamicMaterialsPerSlotReadBackTheirParameters)
{
	ATestTickActor* Enemy = SpawnTestActor(TEXT("Enemy"));
	UStaticMeshComponent* Mesh = AddComponent<UStaticMeshComponent>(Enemy);
	UMaterial* Skin = NewObject<UMaterial>();
	// The default sits on the parent only: the -1 that First reads before its first write has to
	// come through Parent.
	Skin->ScalarParameterDefaults.Add(TEXT("DamageFlashPhase"), -1.f);
	Mesh->SetMaterial(0, Skin);
	// A second material without that parameter, so a read through slot 1 has no default to find.
	Mesh->SetMaterial(1, NewObject<UMaterial>());
	ASSERT_EQ(Mesh->GetNumMaterials(), 2);

	UMaterialInstanceDynamic* First = Mesh->CreateDynamicMaterialInstance(0);
	UMaterialInstanceDynamic* Second = Mesh->CreateDynamicMaterialInstance(1);
	ASSERT_NE(First, Second);
	EXPECT_EQ(Mesh->GetMaterial(0), First);
	EXPECT_EQ(First->Parent, Skin);
	// The slot's instance is reused rather than stacked.
	EXPECT_EQ(Mesh->CreateDynamicMaterialInstance(0), First);
	// A negative slot yields null, not a new instance.
	EXPECT_EQ(Mesh->CreateDynamicMaterialInstance(-1), nullptr);

	EXPECT_EQ(First->K2_GetScalarParameterValue(TEXT("DamageFlashPhase")), -1.f);
	First->SetScalarParameterValue(TEXT("DamageFlashPhase"), 0.5f);
	First->SetVectorParameterValue(TEXT("DamageFlashColor"), FLinearColor(1.f, 0.f, 0.f, 1.f));
	EXPECT_EQ(First->K2_GetScalarParameterValue(TEXT("DamageFlashPhase")), 0.5f);
	EXPECT_EQ(First->K2_GetVectorParameterValue(TEXT("DamageFlashColor")), FLinearColor(1.f, 0.f, 0.f, 1.f));
	// Neither a write nor a parent default has this name here, so the result is 0; it also shows
	// that First's 0.5 stayed with First.
	EXPECT_EQ(Second->K2_GetScalarParameterValue(TEXT("DamageFlashPhase")), 0.f);
	// One scalar write, then one vector write, kept in call order; the reads and the repeated
	// create call add nothing.
	ASSERT_EQ(First->GetWrites().Num(), 2);
	EXPECT_TRUE(First->GetWrites()[1].bVector);
}

TEST_F(FPresentationRecorderTest, ACollectionValueSetInOneWorldIsUnseenInAnother)
{
	UMaterialParameterCollection* Collection = NewObject<UMaterialParameterCollection>();
	Collection->ScalarParameters.Add(FCollectionScalarParameter{TEXT("FogDensity"), 0.25f});
	Collection->VectorParameters.Add(FCollectionVectorParameter{TEXT("FogColor"), FLinearColor::White});
	// Both worlds use the same Collection, but a value set through one world is held by that
	// world's instance; the other goes on reading the default.
	UWorld* Other = UWorld::CreateWorld(EWorldType::Game, false, TEXT("OtherMap"));

	UKismetMaterialLibrary::SetScalarParameterValue(World, Collection, TEXT("FogDensity"), 0.75f);
	// The collection declares no such name, so the write is dropped: it reads back as 0 below and
	// is missing from the write count.
	UKismetMaterialLibrary::SetScalarParameterValue(World, Collection, TEXT("Unknown"), 1.f);
	UKismetMaterialLibrary::SetVectorParameterValue(Other, Collection, TEXT("FogColor"), FLinearColor(0.f, 0.f, 1.f, 1.f));

	EXPECT_EQ(UKismetMaterialLibrary::GetScalarParameterValue(World, Collection, TEXT("FogDensity")), 0.75f);
	EXPECT_EQ(UKismetMaterialLibrary::GetScalarParameterValue(Other, Collection, TEXT("FogDensity")), 0.25f);
	EXPECT_EQ(UKismetMaterialLibrary::GetVectorParameterValue(World, Collection, TEXT("FogColor")), FLinearColor::White);
	EXPECT_EQ(UKismetMaterialLibrary::GetVectorParameterValue(Other, Collection, TEXT("FogColor")), FLinearColor(0.f, 0.f, 1.f, 1.f));
	EXPECT_EQ(UKismetMaterialLibrary::GetScalarParameterValue(World, Collection, TEXT("Unknown")), 0.f);
	// FogDensity alone: the unknown name was dropped and FogColor was written through the other
	// world.
	EXPECT_EQ(World->GetParameterCollectionInstance(Collection)->GetWrites().Num(), 1);
	// The test made this world, so the test has to destroy it.
	Other->DestroyWorld(false);
}

TEST_F(FPresentationRecorderTest, InstancedMeshKeepsWorldSpaceInstancesRelativeToTheComponent)
{
	ATestTickActor* Manager = SpawnTestActor(TEXT("BulletManager"));
	UInstancedStaticMeshComponent* Bullets = AddComponent<UInstancedStaticMeshComponent>(Manager);
	// Off the origin so that world and relative positions differ: world x 160 must be held as 160
	// - 100 = 60.
	Bullets->SetWorldLocation(FVector(100.f, 0.f, 0.f));
	UStaticMesh* Mesh = NewObject<UStaticMesh>();
	EXPECT_TRUE(Bullets->SetStaticMesh(Mesh));
	// Setting the mesh it already has reports no change.
	EXPECT_FALSE(Bullets->SetStaticMesh(Mesh));
	Bullets->SetCastShadow(false);
	Bullets->InitPerInstanceRenderData(true);

	const int32 Index = Bullets->AddInstance(FTransform(FVector(150.f, 0.f, 0.f)), true);
	EXPECT_EQ(Index, 0);
	// Without the world-space flag the transform is taken as relative to the component.
	EXPECT_EQ(Bullets->AddInstance(FTransform(FVector(1.f, 0.f, 0.f))), 1);
	EXPECT_TRUE(Bullets->UpdateInstanceTransform(0, FTransform(FRotator::ZeroRotator, FVector(160.f, 0.f, 0.f), FVector(0.5f)), true, false, true));
	// Only indices 0 and 1 exist, so this fails, and it leaves no entry among the three recorded
	// calls.
	EXPECT_FALSE(Bullets->UpdateInstanceTransform(5, FTransform::Identity, true));

	FTransform Local;
	FTransform WorldSpace;
	ASSERT_TRUE(Bullets->GetInstanceTransform(0, Local));
	ASSERT_TRUE(Bullets->GetInstanceTransform(0, WorldSpace, true));
	EXPECT_TRUE(Local.GetLocation().Equals(FVector(60.f, 0.f, 0.f)));
	EXPECT_TRUE(WorldSpace.GetLocation().Equals(FVector(160.f, 0.f, 0.f)));
	EXPECT_TRUE(WorldSpace.GetScale3D().Equals(FVector(0.5f)));
	EXPECT_EQ(Bullets->GetInstanceCount(), 2);
	EXPECT_FALSE(Bullets->CastShadow);
	// Still one build after InitPerInstanceRenderData, two adds and an update.
	EXPECT_EQ(Bullets->GetNumRenderDataBuilds(), 1);
	// Two adds and the one update that succeeded, which is therefore entry 2.
	ASSERT_EQ(Bullets->GetCalls().Num(), 3);
	EXPECT_EQ(Bullets->GetCalls()[2].Kind, EInstancedMeshCallKind::Update);
	Bullets->ClearInstances();
	EXPECT_EQ(Bullets->GetInstanceCount(), 0);
	Bullets->ClearRecording();
	EXPECT_TRUE(Bullets->GetCalls().IsEmpty());
}

TEST_F(FPresentationRecorderTest, PointLightKeepsItsSettings)
{
	UPointLightComponent* Light = AddComponent<UPointLightComponent>(SpawnTestActor(TEXT("Lights")));
	Light->SetCastShadows(false);
	Light->SetIntensityUnits(ELightUnits::Candelas);
	Light->SetIntensity(10000.f);
	// The false turns off sRGB encoding, which would store the 0.5 green as about 188.
	Light->SetLightColor(FLinearColor(1.f, 0.5f, 0.f, 1.f), false);
	Light->SetAttenuationRadius(300.f);
	Light->SetLightFalloffExponent(2.f);
	Light->SetUseInverseSquaredFalloff(false);
	EXPECT_FALSE(Light->CastShadows);
	EXPECT_EQ(Light->IntensityUnits, ELightUnits::Candelas);
	EXPECT_EQ(Light->Intensity, 10000.f);
	// Without sRGB the channels are quantised down: 0.5 is 127.
	EXPECT_EQ(Light->LightColor, FColor(255, 127, 0, 255));
	EXPECT_EQ(Light->AttenuationRadius, 300.f);
	EXPECT_EQ(Light->LightFalloffExponent, 2.f);
	EXPECT_FALSE(Light->bUseInverseSquaredFalloff);
}

TEST_F(FPresentationRecorderTest, CameraShakesStartStopAndRunOut)
{
	APlayerCameraManager* Camera = World->SpawnActor<APlayerCameraManager>();
	// The base class itself is refused with null and leaves no start behind, so entry 0 below is
	// the shot.
	EXPECT_EQ(Camera->StartCameraShake(UCameraShakeBase::StaticClass()), nullptr);
	UCameraShakeBase* Shot = Camera->StartCameraShake(UTestShotShake::StaticClass(), 0.5f);
	ASSERT_NE(Shot, nullptr);
	EXPECT_EQ(Shot->ShakeScale, 0.5f);
	UCameraShakeBase* Rumble = Camera->StartCameraShake(UTestRumbleShake::StaticClass());
	// UTestRumbleShake sets bSingleInstance, so a second start returns the running shake with its
	// scale replaced. That makes three starts but two active shakes.
	EXPECT_EQ(Camera->StartCameraShake(UTestRumbleShake::StaticClass(), 2.f), Rumble);
	EXPECT_EQ(Rumble->ShakeScale, 2.f);
	EXPECT_EQ(Camera->GetActiveCameraShakes().Num(), 2);
	ASSERT_EQ(Camera->GetCameraShakeStarts().Num(), 3);
	EXPECT_EQ(Camera->GetCameraShakeStarts()[0].ShakeClass, UTestShotShake::StaticClass());

	// Three frames of 0.1 s add up to 0.3 s; after two, at 0.2 s, the shot would still be running.
	Step(0.1f, 3);
	// The shot ran out after its 0.25 s; the rumble lasts until stopped.
	ASSERT_EQ(Camera->GetActiveCameraShakes().Num(), 1);
	EXPECT_EQ(Camera->GetActiveCameraShakes()[0], Rumble);
	Camera->StopCameraShake(Rumble);
	EXPECT_TRUE(Camera->GetActiveCameraShakes().IsEmpty());
	EXPECT_TRUE(Rumble->IsFinished());
}

TEST_F(FPresentationRecorderTest, OnScreenMessagesByKeyAndDuration)
{
	UGameEngine* Engine = NewObject<UGameEngine>();
	struct FCase
	{
		int32 Key;
		float Duration;
		const TCHAR* Text;
	};
	// Key -1 adds a new message each time, while a repeated key 7 replaces the earlier one: four
	// adds, three messages.
	const FCase Cases[] = {{-1, 0.f, TEXT("one frame")}, {-1, 0.25f, TEXT("quarter")}, {7, 1.f, TEXT("keyed")}, {7, 1.f, TEXT("keyed again")}};
	for (const FCase& Case : Cases)
	{
		Engine->AddOnScreenDebugMessage(Case.Key, Case.Duration, FColor::Red, Case.Text);
	}
	ASSERT_EQ(Engine->GetOnScreenDebugMessages().Num(), 3);
	EXPECT_EQ(Engine->GetOnScreenDebugMessages()[2].ScreenMessage, TEXT("keyed again"));
	// The record of adds also keeps the message that was replaced.
	EXPECT_EQ(Engine->GetAddedOnScreenDebugMessages().Num(), 4);

	// A duration of 0 lasts until the first tick; "quarter" still has 0.15 s left after it.
	Engine->TickOnScreenDebugMessages(0.1f);
	ASSERT_EQ(Engine->GetOnScreenDebugMessages().Num(), 2);
	EXPECT_EQ(Engine->GetOnScreenDebugMessages()[0].ScreenMessage, TEXT("quarter"));
	Engine->TickOnScreenDebugMessages(0.1f);
	// Now 0.3 s have passed: the 0.25 s message is gone and the keyed one has about 0.7 s to go.
	Engine->TickOnScreenDebugMessages(0.1f);
	ASSERT_EQ(Engine->GetOnScreenDebugMessages().Num(), 1);
	EXPECT_EQ(Engine->GetOnScreenDebugMessages()[0].ScreenMessage, TEXT("keyed again"));
	// Clears the record of adds along with the messages.
	Engine->ClearOnScreenDebugMessages();
	EXPECT_TRUE(Engine->GetAddedOnScreenDebugMessages().IsEmpty());
}

TEST_F(FPresentationRecorderTest, PrintStringRecordsItsWorldOnTheEngine)
{
	UGameEngine* Engine = NewObject<UGameEngine>();
	UEngine* Previous = GEngine;
	// PrintString takes no engine and reaches this one through the global.
	GEngine = Engine;
	UWorld* Other = UWorld::CreateWorld(EWorldType::Game, false, TEXT("OtherMap"));
	UKismetSystemLibrary::PrintString(World, TEXT("Dash blocked"));
	// A duration of 0 would end at the next message tick, but none runs here, so the message is
	// still listed.
	UKismetSystemLibrary::PrintString(Other, TEXT("Hook"), true, false, FLinearColor::Red, 0.f);
	UKismetSystemLibrary::PrintString(World, TEXT("log only"), false);
	// Restored ahead of the ASSERT below, which returns from the test when it fails and would
	// leave the global on this test's engine.
	GEngine = Previous;

	const TArray<FScreenMessageString>& Shown = Engine->GetOnScreenDebugMessages();
	ASSERT_EQ(Shown.Num(), 2);
	EXPECT_EQ(Shown[0].World.Get(), World);
	// No duration was passed, so this is the default of 2 seconds.
	EXPECT_EQ(Shown[0].TimeToDisplay, 2.f);
	EXPECT_EQ(Shown[1].World.Get(), Other);
	EXPECT_EQ(Shown[1].DisplayColor, FColor::Red);
	Other->DestroyWorld(false);
}

TEST_F(FPresentationRecorderTest, ViewRotationKeepsToThePitchLimitsAndANarrowedYawArc)
{
	APlayerCameraManager* Camera = World->SpawnActor<APlayerCameraManager>();
	struct FCase
	{
		float YawMin, YawMax, StartYaw, DeltaYaw, DeltaPitch, WantYaw, WantPitch;
	};
	const FCase Cases[] = {
		// A whole turn leaves the yaw as the input made it, negative or past 360.
		{0.f, 359.999f, 10.f, -40.f, 0.f, -30.f, 0.f},
		{0.f, 359.999f, 350.f, 20.f, 100.f, 370.f, 89.9f},
		// A narrowed arc holds the yaw at its nearer end, folded into 0..360.
		{-30.f, 30.f, 0.f, -50.f, -100.f, 330.f, -89.9f},
		{-30.f, 30.f, 0.f, 45.f, 0.f, 30.f, 0.f},
		{-30.f, 30.f, 0.f, 20.f, 0.f, 20.f, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		// One camera serves all the cases, so both limits are set afresh for each.
		Camera->ViewYawMin = Case.YawMin;
		Camera->ViewYawMax = Case.YawMax;
		// Pitch starts at 0, so WantPitch is DeltaPitch held to the limits: 100 gives 89.9 and
		// -100 gives -89.9.
		FRotator View(0.f, Case.StartYaw, 0.f);
		FRotator Delta(Case.DeltaPitch, Case.DeltaYaw, 0.f);
		// Traced for the arc -30..30: 0 - 50 is held at -30 and comes back as 330, while 0 + 45 is
		// held at 30.
		Camera->ProcessViewRotation(0.016f, View, Delta);
		EXPECT_NEAR(View.Yaw, Case.WantYaw, 1e-3f) << Case.YawMin << ".." << Case.YawMax << " from " << Case.StartYaw << " by " << Case.DeltaYaw;
		EXPECT_NEAR(View.Pitch, Case.WantPitch, 1e-3f);
		// The input is used up by the call, so the same delta cannot be applied twice.
		EXPECT_TRUE(Delta.IsZero());
	}
}
