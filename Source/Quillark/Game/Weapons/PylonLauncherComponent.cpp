#include "Game/Weapons/PylonLauncherComponent.h"

#include <imgui.h>

#include "AkComponent.h"
#include "CollisionQueryParams.h"
#include "Engine/World.h"
#include "KZWParticleBlueprintLibrary.h"
#include "KZWParticleComponent.h"

namespace
{
	// Closer than 200 the pylons always join; closer than 400 on one actor too, without a sight test.
	constexpr float AlwaysConnectedDistanceSquared = 40000.f;
	constexpr float SameActorDistanceSquared = 160000.f;
	// A live beam with an end this close to a pylon another live beam uses doubles it.
	constexpr float DuplicateDistanceSquared = 22500.f;
}

// ---- Pylon and connection

APylonLauncherPylon::APylonLauncherPylon()
{
	EnableDeveloperGUI();
}

void APylonLauncherPylon::OnDrawDeveloperGUI()
{
	ImGui::Text("Transient id: %d", TransientId);
	ImGui::Text("Dying: %s", bDying ? "yes" : "no");
	const FVector Origin = GetBeamOriginLocation();
	ImGui::Text("Beam origin: %s at %.1f %.1f %.1f", TCHAR_TO_UTF8(*GetNameSafe(BeamOrigin)), Origin.X, Origin.Y, Origin.Z);
}

void APylonLauncherPylon::BeginPlay()
{
	Super::BeginPlay();
	BeamOrigin = GetRootComponent();
	for (UActorComponent* Component : GetComponents())
	{
		if (USceneComponent* Scene = Cast<USceneComponent>(Component); Scene != nullptr && Scene->GetFName() == BeamOriginName)
		{
			BeamOrigin = Scene;
			break;
		}
	}
}

FVector APylonLauncherPylon::GetBeamOriginLocation() const
{
	return BeamOrigin != nullptr ? BeamOrigin->GetComponentLocation() : GetActorLocation();
}

bool FPylonConnection::IsValid() const
{
	return ::IsValid(A) && ::IsValid(B) && !A->bDying && !B->bDying;
}

void FPylonConnection::SetMode(EPylonConnectionMode NewMode)
{
	Mode = NewMode;
	if (ConnectionEffect != nullptr)
	{
		ConnectionEffect->SetVisibility(NewMode != EPylonConnectionMode::NoConnection, true);
	}
}

// ---- Pylons and the graph

UPylonLauncherComponent::UPylonLauncherComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
}

void UPylonLauncherComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Cleanup();
	Super::EndPlay(EndPlayReason);
}

void UPylonLauncherComponent::MarkConnectionsDirty()
{
	bConnectionsDirty = true;
	SetComponentTickEnabled(true);
}

void UPylonLauncherComponent::RemoveDeadPylons()
{
	for (int32 Index = Pylons.Num() - 1; Index >= 0; --Index)
	{
		if (!IsValid(Pylons[Index]))
		{
			Pylons.RemoveAt(Index);
			MarkConnectionsDirty();
		}
	}
}

void UPylonLauncherComponent::AdvanceConnectionLOSRaycastIndex()
{
	++ConnectionLOSRaycastIndex;
	if (ConnectionLOSRaycastIndex >= PylonConnections.Num())
	{
		ConnectionLOSRaycastIndex = 0;
	}
}

void UPylonLauncherComponent::ReconnectPylons()
{
	bConnectionsDirty = false;
	const int32 Count = Pylons.Num();
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Pylons[Index]->TransientId = Index;
	}
	TArray<bool> Joined;
	Joined.SetNumZeroed(Count * Count);
	TArray<UKZWParticleComponent*, TInlineAllocator<InlinePylons>> SetAside;
	for (int32 Index = PylonConnections.Num() - 1; Index >= 0; --Index)
	{
		FPylonConnection& Connection = PylonConnections[Index];
		// A pylon content took out of the list keeps a stale number: its connections go too.
		const bool bListed = Connection.IsValid() && Pylons.IsValidIndex(Connection.A->TransientId) && Pylons[Connection.A->TransientId] == Connection.A
			&& Pylons.IsValidIndex(Connection.B->TransientId) && Pylons[Connection.B->TransientId] == Connection.B;
		if (bListed)
		{
			Joined[Connection.A->TransientId * Count + Connection.B->TransientId] = true;
			Joined[Connection.B->TransientId * Count + Connection.A->TransientId] = true;
			continue;
		}
		if (IsValid(Connection.ConnectionEffect))
		{
			SetAside.Add(Connection.ConnectionEffect);
			const FPylonConnectionAudio* Audio =
				AudioConnections.FindByPredicate([&Connection](const FPylonConnectionAudio& Entry) { return Entry.ConnectionEffect == Connection.ConnectionEffect; });
			if (Audio_PlayPylonConnectionExpireSound != nullptr && Audio != nullptr && IsValid(Audio->AkComponent))
			{
				Audio->AkComponent->PostAkEvent(Audio_PlayPylonConnectionExpireSound);
			}
		}
		PylonConnections.RemoveAt(Index);
	}
	for (int32 I = 0; I < Count; ++I)
	{
		for (int32 J = I + 1; J < Count; ++J)
		{
			if (Joined[I * Count + J])
			{
				continue;
			}
			FPylonConnection& Connection = PylonConnections.AddDefaulted_GetRef();
			Connection.A = Pylons[I];
			Connection.B = Pylons[J];
			if (SetAside.Num() > 0)
			{
				Connection.ConnectionEffect = SetAside.Pop();
				Connection.ConnectionEffect->SetVisibility(false, true);
			}
			else
			{
				Connection.ConnectionEffect = AssignBeamParticle();
			}
		}
	}
	for (UKZWParticleComponent* Unused : SetAside)
	{
		ReturnBeamParticle(Unused);
	}
}

void UPylonLauncherComponent::UpdateConnections(bool bUpdateAudio)
{
	RemoveDeadPylons();
	if (bConnectionsDirty)
	{
		ReconnectPylons();
	}
	FVector AudioTarget = FVector::ZeroVector;
	const bool bAudio = bUpdateAudio && FindAudioTarget(AudioTarget);
	FDuplicateMarks Marks;
	Marks.Live.SetNumZeroed(Pylons.Num());
	Marks.Near.SetNumZeroed(Pylons.Num());
	TArray<FPylonConnectionAudio, TInlineAllocator<InlineEmitters>> Candidates;
	for (int32 Index = 0; Index < PylonConnections.Num(); ++Index)
	{
		FPylonConnection& Connection = PylonConnections[Index];
		if (!Connection.IsValid())
		{
			continue;
		}
		const FVector A = Connection.A->GetBeamOriginLocation();
		const FVector B = Connection.B->GetBeamOriginLocation();
		UpdateConnectionMode(Index, A, B);
		if (Connection.Mode == EPylonConnectionMode::Connected)
		{
			MarkDuplicate(Connection, A, B, Marks);
		}
		const bool bVisible = Connection.ConnectionEffect != nullptr && Connection.ConnectionEffect->IsVisible();
		if (bVisible)
		{
			Connection.ConnectionEffect->SetVectorParameter(TEXT("start_pos"), A);
			Connection.ConnectionEffect->SetVectorParameter(TEXT("end_pos"), B);
		}
		if (bAudio && bVisible && Connection.Mode == EPylonConnectionMode::Connected)
		{
			AddAudioCandidate(Candidates, Connection, A, B, AudioTarget);
		}
	}
	AdvanceConnectionLOSRaycastIndex();
	if (bUpdateAudio)
	{
		AssignEmitters(Candidates);
	}
}

void UPylonLauncherComponent::UpdateConnectionMode(int32 Index, const FVector& A, const FVector& B)
{
	FPylonConnection& Connection = PylonConnections[Index];
	const float DistanceSquared = FVector::DistSquared(A, B);
	const AActor* StuckA = Connection.A->GetAttachParentActor();
	const AActor* StuckB = Connection.B->GetAttachParentActor();
	bool bDecided = true;
	if (DistanceSquared > FMath::Square(MaxPylonConnectionDistance))
	{
		Connection.SetMode(EPylonConnectionMode::NoConnection);
	}
	else if (DistanceSquared <= AlwaysConnectedDistanceSquared || (DistanceSquared < SameActorDistanceSquared && StuckA != nullptr && StuckA == StuckB))
	{
		Connection.SetMode(EPylonConnectionMode::ConnectedButDamageAttachedOnly);
	}
	else
	{
		bDecided = false;
	}
	if (Index != ConnectionLOSRaycastIndex)
	{
		return;
	}
	if (bDecided)
	{
		// The next connection in this pass becomes the one whose sight is tested.
		AdvanceConnectionLOSRaycastIndex();
		return;
	}
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	FCollisionQueryParams Params(TEXT("PylonConnectionLOS"), false, GetOwner());
	Params.AddIgnoredActor(Connection.A);
	Params.AddIgnoredActor(Connection.B);
	FHitResult Hit;
	const bool bBlocked = World->LineTraceSingleByChannel(Hit, A, B, LOSTraceChannel, Params);
	Connection.SetMode(bBlocked ? EPylonConnectionMode::NoConnection : EPylonConnectionMode::Connected);
}

void UPylonLauncherComponent::MarkDuplicate(FPylonConnection& Connection, const FVector& A, const FVector& B, FDuplicateMarks& Marks) const
{
	// A pylon content added without marking the graph dirty has no index yet: it takes no part.
	if (!IsListed(Connection.A) || !IsListed(Connection.B))
	{
		return;
	}
	const int32 IndexA = Connection.A->TransientId;
	const int32 IndexB = Connection.B->TransientId;
	const bool bHasA = Marks.Live[IndexA];
	const bool bHasB = Marks.Live[IndexB];
	if (bHasA && bHasB)
	{
		return;
	}
	if ((!bHasA && Marks.Near[IndexA]) || (!bHasB && Marks.Near[IndexB]))
	{
		Connection.SetMode(EPylonConnectionMode::ConnectedDuplicate);
		return;
	}
	MarkLive(IndexA, A, Marks);
	MarkLive(IndexB, B, Marks);
}

void UPylonLauncherComponent::MarkLive(int32 PylonIndex, const FVector& Location, FDuplicateMarks& Marks) const
{
	if (Marks.Live[PylonIndex])
	{
		return;
	}
	Marks.Live[PylonIndex] = true;
	for (int32 Other = 0; Other < Pylons.Num(); ++Other)
	{
		if (!Marks.Near[Other] && IsValid(Pylons[Other]) && FVector::DistSquared(Pylons[Other]->GetBeamOriginLocation(), Location) <= DuplicateDistanceSquared)
		{
			Marks.Near[Other] = true;
		}
	}
}

bool UPylonLauncherComponent::IsListed(const APylonLauncherPylon* Pylon) const
{
	return Pylon != nullptr && Pylons.IsValidIndex(Pylon->TransientId) && Pylons[Pylon->TransientId] == Pylon;
}

// ---- Pools

UKZWParticleComponent* UPylonLauncherComponent::AssignBeamParticle()
{
	if (FreeParticleComponents.Num() > 0)
	{
		UKZWParticleComponent* Reused = FreeParticleComponents.Pop();
		if (IsValid(Reused))
		{
			Reused->Activate(false);
			Reused->SetVisibility(false, true);
			return Reused;
		}
	}
	AActor* Owner = GetOwner();
	USceneComponent* Root = Owner != nullptr ? Owner->GetRootComponent() : nullptr;
	UKZWParticleComponent* Effect = UKZWParticleBlueprintLibrary::SpawnKZWParticlesAttached(BeamEffectName, Root, NAME_None, FVector::ZeroVector, FRotator::ZeroRotator, false);
	if (Effect == nullptr)
	{
		return nullptr;
	}
	Effect->SetVisibility(false, true);
	Effect->SetColorParameter(TEXT("color"), BeamColor);
	AllParticleComponents.Add(Effect);
	return Effect;
}

void UPylonLauncherComponent::ReturnBeamParticle(UKZWParticleComponent* Effect)
{
	if (IsValid(Effect))
	{
		Effect->Deactivate();
		FreeParticleComponents.Add(Effect);
	}
}

UAkComponent* UPylonLauncherComponent::AssignAkComponent()
{
	if (FreeAkComponents.Num() > 0)
	{
		return FreeAkComponents.Pop();
	}
	UAkComponent* Component = NewObject<UAkComponent>(this, MakeUniqueObjectName(this, UAkComponent::StaticClass(), TEXT("PylonBeamEmitter")));
	Component->RegisterComponentWithWorld(GetWorld());
	Component->SetUsingAbsoluteLocation(true);
	Component->SetUsingAbsoluteRotation(true);
	Component->SetUsingAbsoluteScale(true);
	AllAkComponents.Add(Component);
	return Component;
}

void UPylonLauncherComponent::ReturnAkComponent(UAkComponent* Component)
{
	FreeAkComponents.Add(Component);
}

void UPylonLauncherComponent::Cleanup()
{
	for (UKZWParticleComponent* Effect : AllParticleComponents)
	{
		if (IsValid(Effect))
		{
			Effect->DestroyComponent();
		}
	}
	AllParticleComponents.Reset();
	FreeParticleComponents.Reset();
	for (const FPylonConnectionAudio& Audio : AudioConnections)
	{
		if (IsValid(Audio.AkComponent) && Audio_StopPylonConnectionSound != nullptr)
		{
			Audio.AkComponent->PostAkEvent(Audio_StopPylonConnectionSound);
		}
	}
	for (UAkComponent* Component : AllAkComponents)
	{
		if (IsValid(Component))
		{
			Component->DestroyComponent();
		}
	}
	AllAkComponents.Reset();
	FreeAkComponents.Reset();
	PendingTraceHandles.Reset();
	PendingTraceEffects.Reset();
	bAsyncResultsPending = false;
}
