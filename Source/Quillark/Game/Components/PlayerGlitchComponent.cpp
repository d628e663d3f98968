/*
 * Records a player's glitch state and, frame by frame, turns it into a posed proxy actor and a
 * hidden or shown player. ChangeState writes the state here at once and, away from the host, sends
 * it on through ServerChangeState; both paths end in ApplyState. Nothing visible happens there:
 * TickComponent picks the entry meant for this machine, compares it with AppliedState and calls
 * ApplyShownState on a difference. A replicated change therefore needs no notification of its own.
 * The proxy's fade then decides when the tick shows the player again.
 */
#include "Game/Components/PlayerGlitchComponent.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerGlitchProxy.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Net/UnrealNetwork.h"

namespace
{
	constexpr int32 OwnerIndex = 0;
	constexpr int32 OthersIndex = 1;
	// A client's proxy stands where its player's mesh stood: this near the host's copy of it.
	constexpr float ClientProxyReach = 500.f;

	bool IsGlitchedOut(EPlayerGlitchState State)
	{
		return State == EPlayerGlitchState::GlitchedOut || State == EPlayerGlitchState::GlitchedOutWithIndicatorVisible;
	}

	// Falls back to identity without a valid player or mesh, so callers always get a usable
	// transform.
	FTransform GetMeshTransform(const APlayerCharacter* Player)
	{
		return IsValid(Player) && Player->GetMesh() != nullptr ? Player->GetMesh()->GetComponentTransform() : FTransform::Identity;
	}
}

UPlayerGlitchComponent::UPlayerGlitchComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	SetIsReplicatedByDefault(true);
	// Both arrays need their two entries from the start, as ApplyState indexes them without a
	// check.
	CurrentStates.Init(EPlayerGlitchState::Normal, 2);
	CurrentMeshTransforms.Init(FTransform::Identity, 2);
}

void UPlayerGlitchComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	// No owner condition on either array: every machine receives both entries and the tick picks
	// its own by index.
	DOREPLIFETIME(UPlayerGlitchComponent, CurrentStates);
	DOREPLIFETIME(UPlayerGlitchComponent, CurrentMeshTransforms);
}

void UPlayerGlitchComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	// The proxy is an actor of its own and would otherwise outlive the component.
	if (IsProxyLive())
	{
		ActiveProxy->Destroy();
	}
}

APlayerCharacter* UPlayerGlitchComponent::GetPlayer() const
{
	return Cast<APlayerCharacter>(GetOwner());
}

bool UPlayerGlitchComponent::IsProxyLive() const
{
	return IsValid(ActiveProxy);
}

void UPlayerGlitchComponent::ChangeState(EPlayerGlitchState State, EPlayerGlitchTarget Target)
{
	if (State == EPlayerGlitchState::Unchanged)
	{
		return;
	}
	// Taken now, because the proxy must stand where the mesh was when the state changed, not where
	// the player moves later.
	const FTransform MeshTransform = GetMeshTransform(GetPlayer());
	ApplyState(State, Target, MeshTransform);
	AActor* Owner = GetOwner();
	if (Owner == nullptr)
	{
		return;
	}
	if (Owner->GetLocalRole() == ROLE_Authority)
	{
		// Sends the changed arrays without waiting for the owner's next regular net update.
		Owner->ForceNetUpdate();
	}
	else
	{
		// Also for a state of this machine only, so that the host's own copy follows.
		ServerChangeState(State, Target, MeshTransform);
	}
}

void UPlayerGlitchComponent::ApplyState(EPlayerGlitchState State, EPlayerGlitchTarget Target, const FTransform& MeshTransform)
{
	switch (Target)
	{
	case EPlayerGlitchTarget::LocalAndRemote:
		CurrentStates[OwnerIndex] = State;
		CurrentStates[OthersIndex] = State;
		break;
	case EPlayerGlitchTarget::NonReplicated:
		// The override has its own state and transform and returns early, so the replicated
		// entries stay untouched.
		NonReplicatedState = State;
		NonReplicatedMeshTransform = MeshTransform;
		return;
	case EPlayerGlitchTarget::Local:
	case EPlayerGlitchTarget::Remote:
	{
		// One side gets the state and the other goes back to Normal. For Remote, Index is 1: entry
		// 1 takes State and entry 0, found as 1 - 1, becomes Normal.
		const int32 Index = Target == EPlayerGlitchTarget::Local ? OwnerIndex : OthersIndex;
		CurrentStates[Index] = State;
		CurrentStates[1 - Index] = EPlayerGlitchState::Normal;
		break;
	}
	}
	CurrentMeshTransforms[OwnerIndex] = MeshTransform;
	CurrentMeshTransforms[OthersIndex] = MeshTransform;
}

const TCHAR* UPlayerGlitchComponent::RefuseClientState(EPlayerGlitchState State, EPlayerGlitchTarget Target, const FTransform& MeshTransform) const
{
	// Values outside the enumerations never arrive: the net driver refuses them.
	if (State == EPlayerGlitchState::Unchanged)
	{
		return TEXT("the state is none a player shows");
	}
	// Compares the client's transform with the mesh as the host has it now: scale within 0.01 per
	// axis, location within ClientProxyReach. A proxy 400 units away passes, one 600 units away is
	// refused. NaN is tested first, since comparisons with it would not give a meaningful answer.
	if (MeshTransform.ContainsNaN() || !MeshTransform.GetScale3D().Equals(GetMeshTransform(GetPlayer()).GetScale3D(), 0.01f)
		|| FVector::Dist(MeshTransform.GetLocation(), GetMeshTransform(GetPlayer()).GetLocation()) > ClientProxyReach)
	{
		return TEXT("the proxy would not stand where the player's mesh is");
	}
	return nullptr;
}

void UPlayerGlitchComponent::ServerChangeState_Implementation(EPlayerGlitchState State, EPlayerGlitchTarget Target, const FTransform& MeshTransform)
{
	// Only a call with a remote sender is checked. A refused state is logged and dropped whole,
	// leaving the host's arrays and override as they were.
	if (UNetDriver::FindRemoteCallSender(this, TEXT("ServerChangeState")) != nullptr)
	{
		if (const TCHAR* Refusal = RefuseClientState(State, Target, MeshTransform))
		{
			UE_LOG_RATE_LIMITED(RefusalWarnings, UGameplayStatics::GetRealTimeSeconds(this), LogTemp, TEXT("%s: refused a glitch state from its client: %s"), *GetNameSafe(GetOwner()), Refusal);
			return;
		}
	}
	ApplyState(State, Target, MeshTransform);
}

void UPlayerGlitchComponent::SetVisibility(bool bVisible)
{
	if (IsProxyLive())
	{
		ActiveProxy->SetActorHiddenInGame(!bVisible);
	}
	// Kept even without a live proxy: ApplyShownState uses it to hide or show a proxy spawned
	// later.
	bProxyVisible = bVisible;
}

void UPlayerGlitchComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	APlayerCharacter* Player = GetPlayer();
	if (Player == nullptr)
	{
		return;
	}
	const AController* Controller = Player->GetController();
	const bool bOwnedHere = Player->IsLocallyControlled() || (Controller != nullptr && Controller->IsLocalController());
	const int32 Index = bOwnedHere ? OwnerIndex : OthersIndex;
	// The array sizes come from replication here, so a missing entry reads as Normal at identity.
	EPlayerGlitchState Shown = CurrentStates.IsValidIndex(Index) ? CurrentStates[Index] : EPlayerGlitchState::Normal;
	FTransform Transform = CurrentMeshTransforms.IsValidIndex(Index) ? CurrentMeshTransforms[Index] : FTransform::Identity;
	// The local override wins unless the replicated state is already GlitchedOut. With Normal
	// replicated and GlitchedOut set locally, this machine shows GlitchedOut at the override's
	// transform.
	if (IsGlitchedOut(NonReplicatedState) && Shown != EPlayerGlitchState::GlitchedOut)
	{
		Shown = NonReplicatedState;
		Transform = NonReplicatedMeshTransform;
	}
	if (Shown != AppliedState)
	{
		const EPlayerGlitchState Previous = AppliedState;
		// Stored before acting, so a state is applied once even if no proxy could be spawned.
		AppliedState = Shown;
		ApplyShownState(*Player, Shown, Previous);
	}
	bool bShowPlayer = true;
	if (IsProxyLive())
	{
		// While a proxy lives, the player comes back only when the proxy is done: at phase 1 when
		// fading out, otherwise once its pose is ready and its alpha is down to 0. Without the
		// pose check, a new proxy with alpha 0 would leave the player visible.
		bShowPlayer = ActiveProxy->ProxyState == APlayerGlitchProxyState::FadeOut ? ActiveProxy->FadeOutPhase >= 1.f
																				   : !ActiveProxy->bPosePending && ActiveProxy->ProxyAlpha <= 0.f;
		ActiveProxy->SetActorLocationAndRotation(Transform.GetLocation(), Transform.Rotator());
		ActiveProxy->SetActorTransform(Transform);
	}
	// Touches the player only on a change. bPlayerShown starts false, so the first tick without a
	// proxy sets the player visible once.
	if (bShowPlayer != bPlayerShown)
	{
		bPlayerShown = bShowPlayer;
		Player->SetGlitchedVisibility(bShowPlayer);
		Player->SetGlitchedCollision(bShowPlayer);
	}
}

// Acts once on a newly shown state. Without a proxy class there is no proxy to show: the player
// stays shown and the state counts as applied, so nothing is tried again every frame.
void UPlayerGlitchComponent::ApplyShownState(APlayerCharacter& Player, EPlayerGlitchState Shown, EPlayerGlitchState Previous)
{
	switch (Shown)
	{
	case EPlayerGlitchState::Normal:
		if (IsProxyLive())
		{
			// The proxy is not destroyed here but left to finish its fade, during which the tick
			// keeps placing it.
			ActiveProxy->bDestroyWhenFaded = true;
			if (ActiveProxy->bIsIndicator)
			{
				ActiveProxy->SetProxyState(APlayerGlitchProxyState::FadeOut);
			}
			else
			{
				if (Previous == EPlayerGlitchState::GlitchedOut)
				{
					ActiveProxy->ReapplyPose();
				}
				// At alpha 0 the tick would show the player at once; starting from 1 keeps it
				// hidden until the alpha has come down.
				if (ActiveProxy->ProxyAlpha <= 0.f)
				{
					ActiveProxy->ProxyAlpha = 1.f;
				}
				ActiveProxy->ProxyState = APlayerGlitchProxyState::Inactive;
			}
		}
		break;
	case EPlayerGlitchState::GlitchedOutWithIndicatorVisible:
		if (APlayerGlitchProxy* Proxy = IsProxyLive() ? ActiveProxy : SpawnProxy(Player))
		{
			Proxy->SetPoseCharacter(&Player, true);
			Proxy->SetActorHiddenInGame(!bProxyVisible);
			Proxy->bIsIndicator = true;
			Proxy->ProxyState = APlayerGlitchProxyState::ActiveRemainVisible;
		}
		break;
	case EPlayerGlitchState::GlitchedOut:
	{
		APlayerGlitchProxy* Proxy = ActiveProxy;
		// ActiveProxy may point to a destroyed actor; SpawnProxy's result replaces it, null
		// included.
		if (!IsProxyLive())
		{
			Proxy = SpawnProxy(Player);
			if (Proxy != nullptr)
			{
				Proxy->SetPoseCharacter(&Player, true);
			}
		}
		if (Proxy != nullptr)
		{
			Proxy->SetActorHiddenInGame(!bProxyVisible);
			// A proxy taken over from the indicator state starts its alpha again from 0.
			if (Proxy->bIsIndicator)
			{
				Proxy->bIsIndicator = false;
				Proxy->ProxyAlpha = 0.f;
			}
			Proxy->ProxyState = APlayerGlitchProxyState::Active;
		}
		break;
	}
	case EPlayerGlitchState::Unchanged:
		break;
	}
	OnLocalGlitchStateChanged.Broadcast(Shown);
}

APlayerGlitchProxy* UPlayerGlitchComponent::SpawnProxy(APlayerCharacter& Player)
{
	UClass* Class = ProxyClass.Get();
	// Cleared first, so that a failed spawn leaves no stale proxy behind.
	ActiveProxy = nullptr;
	if (Class == nullptr || !Class->IsChildOf(APlayerGlitchProxy::StaticClass()) || GetWorld() == nullptr)
	{
		return nullptr;
	}
	FActorSpawnParameters Spawn;
	Spawn.Owner = &Player;
	// The proxy spawns at the player's own root, where a collision test could refuse or shift it.
	// The tick moves it to the recorded mesh transform in the same frame.
	Spawn.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	const FTransform Transform = Player.GetRootComponent() != nullptr ? Player.GetRootComponent()->GetComponentTransform() : FTransform::Identity;
	ActiveProxy = GetWorld()->SpawnActor<APlayerGlitchProxy>(Class, Transform, Spawn);
	return ActiveProxy;
}
