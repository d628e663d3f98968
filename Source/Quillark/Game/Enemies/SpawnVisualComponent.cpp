/*
 * Plays one spawn visual on the owning enemy, picked at random among the entries of the
 * component's category. The first tick starts it; later ticks add up ElapsedTime, feed the
 * particles a phase and end the visual once its duration is exceeded. DoSpawnVisuals may hide the
 * mesh, request an animation, start particles and block the controller's behaviours.
 * EndSpawnVisual shows the mesh again, allows behaviours, stops the particles and turns the tick
 * off.
 */
#include "Game/Enemies/SpawnVisualComponent.h"

#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Game/Animation/CharacterAnimAction_Montage.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "KZWParticleComponent.h"

namespace
{
const FName SpawnPhase(TEXT("phase"));
}

USpawnVisualComponent::USpawnVisualComponent()
{
	InitSpawnVisualDefaults();
}

USpawnVisualComponent::USpawnVisualComponent(const FObjectInitializer& ObjectInitializer)
	: UActorComponent(ObjectInitializer)
{
	InitSpawnVisualDefaults();
}

void USpawnVisualComponent::InitSpawnVisualDefaults()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
}

void USpawnVisualComponent::AddSpawnVisuals(const TArray<FSpawnVisual>& Visuals)
{
	SpawnVisuals.Reserve(SpawnVisuals.Num() + Visuals.Num());
	SpawnVisuals.Append(Visuals);
}

void USpawnVisualComponent::BeginPlay()
{
	Super::BeginPlay();
	Enemy = Cast<AEnemyBase>(GetOwner());
	if (Enemy != nullptr && !Enemy->IsActorBeingDestroyed() && Enemy->GetEnemyController() != nullptr)
	{
		// Makes the controller tick after this component, so behaviours blocked by the first tick
		// are already blocked when the controller ticks in that frame.
		Enemy->GetEnemyController()->AddTickPrerequisiteComponent(this);
	}
}

void USpawnVisualComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!bStarted)
	{
		bStarted = true;
		DoSpawnVisuals();
		// The starting tick's DeltaTime is not counted, so the visual begins at elapsed time 0.
		return;
	}
	if (GetActiveSpawnVisual() == nullptr)
	{
		return;
	}
	const float Duration = GetActiveSpawnVisualDuration();
	ElapsedTime += DeltaTime;
	// A duration of 0, as when no montage is found, ends the visual on the next tick that has any
	// time in it.
	if (Duration < ElapsedTime)
	{
		EndSpawnVisual();
		return;
	}
	if (IsValid(ActiveParticles))
	{
		// A duration of 2 s with 0.5 s elapsed gives a phase of 0.25.
		ActiveParticles->SetFloatParameter(SpawnPhase, Duration > 0.f ? ElapsedTime / Duration : 0.f);
	}
}

int32 USpawnVisualComponent::ChooseSpawnVisual() const
{
	int32 Candidates[MaxCandidates];
	int32 Count = 0;
	// Only the first MaxCandidates matching entries take part; later matches are not considered.
	for (int32 Index = 0; Index < SpawnVisuals.Num() && Count < MaxCandidates; ++Index)
	{
		if (SpawnVisuals[Index].Category == SpawnCategory)
		{
			Candidates[Count++] = Index;
		}
	}
	if (Count == 0)
	{
		return INDEX_NONE;
	}
	// FRand can return 1, which would index one past the last candidate, hence the cap. With three
	// candidates, 0.5 picks index 1 and 1.0 is brought down from 3 to 2.
	return Candidates[FMath::Min(static_cast<int32>(FMath::FRand() * Count), Count - 1)];
}

void USpawnVisualComponent::DoSpawnVisuals()
{
	const int32 Chosen = ChooseSpawnVisual();
	if (Enemy == nullptr || Enemy->IsActorBeingDestroyed() || Chosen == INDEX_NONE)
	{
		return;
	}
	// Undoes a visual that is still running before its index is overwritten. This also turns the
	// tick off, which is why it is enabled again further down.
	EndSpawnVisual();
	ActiveIndex = Chosen;
	ElapsedTime = 0.f;
	const FSpawnVisual& Visual = SpawnVisuals[ActiveIndex];
	USkeletalMeshComponent* CharacterMesh = Enemy->GetMesh();
	if (Visual.bHideMesh && CharacterMesh != nullptr)
	{
		// The second argument leaves attached children alone, so particles attached to the mesh
		// can still show while it is hidden.
		CharacterMesh->SetVisibility(false, false);
	}
	if (Visual.Anim.DescriptionData != nullptr)
	{
		Enemy->GetAnimationMessagingComponent()->AddAnimationRequestFromDescriptor(this, Visual.Anim, true);
	}
	if (UKZWParticleComponent* Particles = GetParticleComponentForSpawnVisual(Visual))
	{
		ActiveParticles = Particles;
		Particles->Activate(true);
		Particles->SetSkeletalMeshComponent(Visual.SkeletalMeshName, CharacterMesh);
		Particles->SetFloatParameter(SpawnPhase, 0.f);
	}
	AEnemyControllerBase* Controller = Enemy->GetEnemyController();
	if (Visual.bBlockControllerBehaviors && IsValid(Controller))
	{
		Controller->BlockActiveBehaviors();
	}
	SetComponentTickEnabled(true);
	// Comes after the animation request, because a MatchAnimation duration is looked up through
	// that request.
	OnSpawnVisualStarted.Broadcast(GetActiveSpawnVisualDuration());
}

void USpawnVisualComponent::EndSpawnVisual()
{
	if (const FSpawnVisual* Visual = GetActiveSpawnVisual())
	{
		if (Visual->bHideMesh && Enemy->GetMesh() != nullptr)
		{
			Enemy->GetMesh()->SetVisibility(true, false);
		}
		ActiveIndex = INDEX_NONE;
		if (AEnemyControllerBase* Controller = Enemy->GetEnemyController())
		{
			Controller->AllowActiveBehaviors();
		}
	}
	if (ActiveParticles != nullptr && !ActiveParticles->IsBeingDestroyed())
	{
		ActiveParticles->Deactivate();
	}
	ActiveParticles = nullptr;
	SetComponentTickEnabled(false);
}

float USpawnVisualComponent::GetActiveSpawnVisualDuration() const
{
	const FSpawnVisual* Visual = GetActiveSpawnVisual();
	if (Visual == nullptr)
	{
		return 0.f;
	}
	switch (Visual->DurationType)
	{
	case ESpawnVisualDurationType::DefaultGlobal:
		return EnemyTweakables::SpawnDuration.Get();
	case ESpawnVisualDurationType::MatchAnimation:
	{
		const UAnimationMessagingComponent* Messaging = Enemy->GetAnimationMessagingComponent();
		// The action is used only while a montage instance is tied to the request; otherwise the
		// duration is 0.
		const UCharacterAnimAction_Montage* Action =
			Visual->Anim.DescriptionData != nullptr && IsValid(Messaging) && Messaging->GetMontageActionInstanceTiedToRequest(Visual->Anim.DescriptionData) != nullptr
				? Messaging->GetMontageActionTiedToRequest(Visual->Anim.DescriptionData)
				: nullptr;
		return Action != nullptr && IsValid(Action->GetMontage()) ? Action->GetMontage()->GetPlayLength() : 0.f;
	}
	case ESpawnVisualDurationType::Custom:
		return Visual->CustomDuration;
	default:
		return 0.f;
	}
}

UKZWParticleComponent* USpawnVisualComponent::GetParticleComponentForSpawnVisual(const FSpawnVisual& Visual) const
{
	TArray<UKZWParticleComponent*> Particles;
	Enemy->GetComponents(Particles);
	for (UKZWParticleComponent* Candidate : Particles)
	{
		// Compares names without their number suffix and ignoring case, so a component named
		// Burst_2 matches Burst. The first match wins.
		if (IsValid(Candidate) && Candidate->GetFName().GetPlainNameString().Equals(Visual.VFXComponent.GetPlainNameString(), ESearchCase::IgnoreCase))
		{
			return Candidate;
		}
	}
	return nullptr;
}
