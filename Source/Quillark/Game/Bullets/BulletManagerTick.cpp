// The bullet manager's frame: sub-steps, streams, dead bullets and mesh instances.
#include "Game/Bullets/BulletManager.h"

#include "CommandScriptManager.h"
#include "CorvainGameplayStatics.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Engine/World.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Bullets/BulletConsoleVariables.h"
#include "Game/Bullets/BulletStaticMesh.h"
#include "Game/Player/PlayerCharacter.h"
#include "Materials/MaterialInterface.h"

#include <algorithm>

namespace
{
	constexpr float BulletFixedStep = 1.f / 60.f;
	// A hitch in fixed-step mode without a cap must not start a spiral of sweeps: the rest of it
	// is carried into the next frames.
	constexpr int32 BulletMaxSubSteps = 10;
	// Float steps that cut a delta into sixtieths leave crumbs; these are not sub-steps.
	constexpr double BulletStepTolerance = 1e-6;
	const FVector BulletParkedLocation(999999.f, 999999.f, 999999.f);

	void ReverseInPlace(TArray<FVector>& List)
	{
		std::reverse(List.GetData(), List.GetData() + List.Num());
	}
}

void ABulletManager::Tick(float DeltaSeconds)
{
	if (!AudioManager)
	{
		AudioManager = AAudioManager::Get(this);
	}
	FreeWaitingTravelSounds();
	Super::Tick(DeltaSeconds);
	RefreshFrameServices();
	UpdateTrackedActors();
	AudioSettings = FBulletAudioSettings::Resolve(AudioManager);
	FindListener();
	LastSubSteps.Reset();
	if (ACommandScriptManager::TryGetInstance(this))
	{
		RunSubSteps(DeltaSeconds);
	}
	else
	{
		// Without the scripts the frame is not simulated: the records keep their state.
		return;
	}
	LightsQuotaOverride = -1;
	ReturnDeadAndWriteMeshes();
}

void ABulletManager::RunSubSteps(float DeltaSeconds)
{
	const bool bFixedStep = BulletConsoleVariables::CVarUseFixedStep.GetValueOnGameThread() > 0;
	double Delta = DeltaSeconds;
	if (bFixedStep)
	{
		const float Cap = BulletConsoleVariables::CVarDeltaTimeCap.GetValueOnGameThread();
		if (Cap > 0.f)
		{
			Delta = FMath::Min(Delta, static_cast<double>(Cap));
		}
	}
	const double Step = bFixedStep ? BulletFixedStep : Delta;
	// Time a hitch left over waits for the next frames: bullets never lose flight time, and no
	// frame runs more than the sub-step limit.
	double Remaining = Delta + (bFixedStep ? CarriedStepTime : 0.0);
	CarriedStepTime = 0.0;
	ACommandScriptManager* Scripts = ACommandScriptManager::TryGetInstance(this);
	for (int32 SubStep = 0; Remaining > 0.0 && SubStep < BulletMaxSubSteps; ++SubStep)
	{
		const bool bRestFits = !bFixedStep || Remaining <= Step + BulletStepTolerance;
		const bool bLast = bRestFits || SubStep == BulletMaxSubSteps - 1;
		const float DeltaTime = static_cast<float>(bRestFits ? Remaining : Step);
		LastSubSteps.Add(DeltaTime);
		RunSubStep(DeltaTime, SubStep == 0, bLast, bFixedStep);
		if (IsValid(Scripts))
		{
			Scripts->EndTickOnce(1, static_cast<float>(Delta));
		}
		Remaining -= DeltaTime;
		if (bLast)
		{
			break;
		}
	}
	CarriedStepTime = Remaining > BulletStepTolerance ? Remaining : 0.0;
}

void ABulletManager::RunSubStep(float DeltaTime, bool bFirst, bool bLast, bool bFixedStep)
{
	RaycastQuota.Reset(BulletConsoleVariables::CVarMaxRaycastsPerFrame.GetValueOnGameThread());
	AudioCullQuota.Reset(BulletConsoleVariables::CVarMaxAudioCullsPerFrame.GetValueOnGameThread());
	TravelSoundQuota.Reset(BulletConsoleVariables::CVarMaxTravelSoundUpdatesPerFrame.GetValueOnGameThread());
	LightQuota.Reset(LightsQuotaOverride >= 0 ? LightsQuotaOverride : BulletConsoleVariables::CVarMaxLightUpdatesPerFrame.GetValueOnGameThread());
	UpdateStreams(DeltaTime);
	if (ACommandScriptManager* Scripts = ACommandScriptManager::TryGetInstance(this))
	{
		Scripts->TickOnce(1, DeltaTime, bFirst, bLast);
	}
	if (AudioSettings.bCulling)
	{
		RunAudioCulling();
	}
	const FBulletInstance::FSubStep Step = MakeSubStep(DeltaTime, bLast, bFixedStep);
	FBulletInstance::UpdateLive(ActiveBullets, Step, bFirst);
	if (bLast)
	{
		RunTravelSoundsAndLights(DeltaTime);
	}
	LeaderCounts.Reset();
}

FBulletInstance::FSubStep ABulletManager::MakeSubStep(float DeltaTime, bool bLast, bool bFixedStep)
{
	FBulletInstance::FSubStep Step;
	Step.Manager = this;
	Step.World = GetWorld();
	Step.Stream = ParticleStream;
	Step.Vegetation = VDM;
	Step.DeltaTime = DeltaTime;
	Step.bLast = bLast;
	Step.bFixedStep = bFixedStep;
	Step.RaycastQuota = BulletConsoleVariables::CVarLimitRaycasts.GetValueOnGameThread() ? &RaycastQuota : nullptr;
	Step.bAsyncSweeps = BulletConsoleVariables::CVarAsyncRaycasts.GetValueOnGameThread() && !bFixedStep;
	Step.FluidRecorder = GetFrameFluidRecorder();
	Step.FluidMinimumDistanceSquared = FMath::Square(BulletConsoleVariables::CVarFluidMinimumDistance.GetValueOnGameThread());
	return Step;
}

void ABulletManager::UpdateStreams(float DeltaTime)
{
	UWorld* World = GetWorld();
	// Streams may start streams (appended behind); a finished one swaps the last into its slot,
	// which is updated next in the same pass.
	for (int32 Index = 0; Index < ActiveStreams.Num();)
	{
		FBulletStream* Stream = ActiveStreams[Index];
		if (Stream->Update(DeltaTime, World, ParticleStream, *this))
		{
			++Index;
			continue;
		}
		ActiveStreams.RemoveAtSwap(Index);
		FreeStreams.Add(Stream);
	}
}

void ABulletManager::ReturnDeadAndWriteMeshes()
{
	for (int32& Count : MeshInstanceCounts)
	{
		Count = 0;
	}
	// Whether a component is still usable is asked once a frame, not once per bullet: returning
	// records to the pool destroys nothing.
	LiveMeshComponents.Reset();
	for (UInstancedStaticMeshComponent* Component : InstancedStaticMeshComponents)
	{
		LiveMeshComponents.Add(IsValid(Component) ? Component : nullptr);
	}
	// The same walk finds where the players' live bullets are now, for the enemies' queries. Two
	// players at most: this machine's and the other peer's.
	PlayerBulletPositions.Reset();
	RemotePlayerBulletPositions.Reset();
	const AActor* Local = UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0);
	const AActor* Remote = UCorvainGameplayStatics::GetRemotePlayerCharacter(this, 0);
	const bool bFindPlayerBullets = Local || Remote;
	for (int32 Index = ActiveBullets.Num() - 1; Index >= 0; --Index)
	{
		// Every entry holds a pool record: read without the shared pointer's null check.
		FBulletInstance& Bullet = *ActiveBullets[Index].Get();
		if (!Bullet.IsAlive())
		{
			ReturnToPool(Index);
			continue;
		}
		if (UInstancedStaticMeshComponent* Component = LiveMeshComponents.IsValidIndex(Bullet.MeshIndex) ? LiveMeshComponents[Bullet.MeshIndex] : nullptr)
		{
			WriteMeshInstance(*Component, Bullet);
		}
		if (bFindPlayerBullets && !Bullet.IsDying())
		{
			AddPlayerBulletPosition(Bullet, Local, Remote);
		}
	}
	ParkUnusedMeshInstances();
	// The walk ran from the newest bullet: the lists are put back in spawn order, this machine's
	// bullets first.
	ReverseInPlace(PlayerBulletPositions);
	ReverseInPlace(RemotePlayerBulletPositions);
	PlayerBulletPositions.Append(RemotePlayerBulletPositions);
}

void ABulletManager::AddPlayerBulletPosition(const FBulletInstance& Bullet, const AActor* Local, const AActor* Remote)
{
	// Bullets fired by nothing (pattern streams, the map's hazards) never had an instigator: there
	// is nothing to look up.
	if (Bullet.SpawnData.InstigatorActor.IsExplicitlyNull())
	{
		return;
	}
	const AActor* Instigator = Bullet.SpawnData.InstigatorActor.Get();
	if (Instigator == nullptr)
	{
		return;
	}
	if (Instigator == Local)
	{
		PlayerBulletPositions.Add(Bullet.Position);
	}
	if (Instigator == Remote)
	{
		RemotePlayerBulletPositions.Add(Bullet.Position);
	}
}

void ABulletManager::WriteMeshInstance(FBulletInstance& Bullet)
{
	UInstancedStaticMeshComponent* Component = InstancedStaticMeshComponents.IsValidIndex(Bullet.MeshIndex) ? InstancedStaticMeshComponents[Bullet.MeshIndex] : nullptr;
	if (IsValid(Component))
	{
		WriteMeshInstance(*Component, Bullet);
	}
}

void ABulletManager::WriteMeshInstance(UInstancedStaticMeshComponent& Component, FBulletInstance& Bullet)
{
	int32& Count = MeshInstanceCounts[Bullet.MeshIndex];
	if (Count < Component.GetInstanceCount())
	{
		Component.UpdateInstanceTransform(Count, Bullet.GetMeshTransform(), true, false, true);
	}
	else
	{
		Component.AddInstance(Bullet.GetMeshTransform(), true);
	}
	++Count;
}

void ABulletManager::ParkUnusedMeshInstances()
{
	const FTransform Parked(FQuat::Identity, BulletParkedLocation, FVector(0.0001f));
	for (int32 Index = 0; Index < InstancedStaticMeshComponents.Num(); ++Index)
	{
		UInstancedStaticMeshComponent* Component = InstancedStaticMeshComponents[Index];
		if (!IsValid(Component))
		{
			continue;
		}
		const int32 Count = MeshInstanceCounts[Index];
		if (Count == 0)
		{
			Component->SetVisibility(false);
			continue;
		}
		// Instances are never removed: the ones not needed this frame wait far away and tiny.
		for (int32 Instance = Count; Instance < Component->GetInstanceCount(); ++Instance)
		{
			Component->UpdateInstanceTransform(Instance, Parked, true, false, true);
		}
		Component->SetVisibility(true);
		Component->MarkRenderStateDirty();
	}
}

void ABulletManager::AssignBulletMesh(FBulletInstance& Bullet, const UBulletStaticMesh* MeshType)
{
	if (!MeshType)
	{
		return;
	}
	const FName TypeName = MeshType->GetFName();
	const int32* Found = MeshComponents.Find(TypeName);
	int32 ComponentIndex = Found ? *Found : INDEX_NONE;
	if (ComponentIndex == INDEX_NONE)
	{
		UInstancedStaticMeshComponent* Component = NewObject<UInstancedStaticMeshComponent>(this);
		Component->RegisterComponent();
		Component->InitPerInstanceRenderData(true);
		Component->SetCollisionEnabled(ECollisionEnabled::NoCollision);
		Component->SetStaticMesh(MeshType->StaticMesh);
		Component->SetMaterial(0, MeshType->Material);
		Component->SetRenderCustomDepth(false);
		Component->SetCastShadow(BulletConsoleVariables::CVarBulletMeshShadows.GetValueOnGameThread());
		ComponentIndex = InstancedStaticMeshComponents.Add(Component);
		MeshInstanceCounts.Add(0);
		MeshComponents.Add(TypeName, ComponentIndex);
	}
	Bullet.MeshIndex = ComponentIndex;
	Bullet.UpdateSizeAndDamageModifiers();
	WriteMeshInstance(Bullet);
}
