/*
 * Gives an actor its side of networking: who owns it, where a call on it runs, and how its
 * components and movement replicate. GetFunctionCallspace picks local, remote or absorbed, and
 * CallRemoteFunction hands a call to the world's driver. Movement is gathered into
 * ReplicatedMovement on the sending side; OnRep_ReplicatedMovement checks and applies it on a
 * simulated proxy.
 */
#include "GameFramework/Actor.h"

#include "Components/ActorComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/ActorChannel.h"
#include "Engine/LocalPlayer.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Function.h"

// Climbs the owner chain, each owner asking its own; this base version gives null where the chain
// ends.
UNetConnection* AActor::GetNetConnection() const
{
	return Owner != nullptr ? Owner->GetNetConnection() : nullptr;
}

UNetDriver* AActor::GetNetDriver() const
{
	const UWorld* World = GetWorld();
	return World != nullptr ? World->GetNetDriver() : nullptr;
}

void AActor::ForceNetUpdate()
{
	UNetDriver* Driver = GetNetDriver();
	if (Driver != nullptr && Driver->IsServer())
	{
		Driver->ForceNetUpdate(this);
	}
}

void AActor::FlushNetDormancy()
{
	// Counted even when ForceNetUpdate does nothing, as on a client or without a driver.
	++NetDormancyFlushCount;
	ForceNetUpdate();
}

void AActor::SetAutonomousProxy(bool bInAutonomousProxy)
{
	if (bInAutonomousProxy && bReplicates)
	{
		RemoteRole = ROLE_AutonomousProxy;
	}
	else if (!bInAutonomousProxy && RemoteRole == ROLE_AutonomousProxy)
	{
		// Only an autonomous proxy is demoted, so an actor whose remote role is ROLE_None keeps
		// it.
		RemoteRole = ROLE_SimulatedProxy;
	}
}

void AActor::ExchangeNetRoles(bool bRemoteOwner)
{
	if (!bExchangedRoles && bRemoteOwner)
	{
		const ENetRole LocalRole = Role;
		Role = RemoteRole;
		RemoteRole = LocalRole;
	}
	// Set even when nothing was swapped, so the first call decides and a later one cannot swap the
	// roles back.
	bExchangedRoles = true;
}

void AActor::PostNetInit()
{
	const UWorld* World = GetWorld();
	// The first test keeps BeginPlay from being dispatched twice; before the world has begun play
	// nothing happens here.
	if (!HasActorBegunPlay() && World != nullptr && World->HasBegunPlay())
	{
		DispatchBeginPlay();
	}
}

bool AActor::ReplicateSubobjects(UActorChannel* Channel, FOutBunch* Bunch, FReplicationFlags* RepFlags)
{
	const uint32 SwitchSerial = UActorComponent::GetReplicationSwitchSerial();
	// The slot list is rebuilt only when the owned components or the global replication switch
	// serial changed. With components A (not replicated), B (replicated), null and D (replicated),
	// it holds 1 and 3. Any change that moves or removes entries must change
	// OwnedComponentsVersion, or the kept indices point at the wrong ones.
	if (!bReplicatedSlotsKept || ReplicatedSlotsVersion != OwnedComponentsVersion || ReplicatedSlotsSwitchSerial != SwitchSerial)
	{
		ReplicatedComponentSlots.Reset();
		for (int32 Slot = 0; Slot < OwnedComponents.Num(); ++Slot)
		{
			const UActorComponent* Component = OwnedComponents[Slot];
			if (Component != nullptr && Component->GetIsReplicated())
			{
				ReplicatedComponentSlots.Add(Slot);
			}
		}
		ReplicatedSlotsVersion = OwnedComponentsVersion;
		ReplicatedSlotsSwitchSerial = SwitchSerial;
		bReplicatedSlotsKept = true;
	}
	bool bWroteSomething = false;
	for (const int32 Slot : ReplicatedComponentSlots)
	{
		// A collection may have cleared the entry since. A component is never the actor, so the
		// channel takes it exactly when it is valid.
		UActorComponent* Component = OwnedComponents[Slot];
		// A component the channel does not take is not asked for its own subobjects.
		if (Component != nullptr && Channel->ReplicateSubobject(Component, *Bunch, *RepFlags))
		{
			bWroteSomething = true;
			bWroteSomething |= Component->ReplicateSubobjects(Channel, Bunch, RepFlags);
		}
	}
	return bWroteSomething;
}

int32 AActor::GetFunctionCallspace(UFunction* Function, FFrame* Stack)
{
	// Functions without the net flag, dying actors and actors outside a world run in place, before
	// the net mode is asked for.
	if (!Function->HasAnyFunctionFlags(FUNC_Net) || IsPendingKillPending() || GetWorld() == nullptr)
	{
		return FunctionCallspace::Local;
	}
	const ENetMode NetMode = GetNetMode();
	if (NetMode == NM_Standalone)
	{
		return FunctionCallspace::Local;
	}
	const bool bIsServer = NetMode == NM_ListenServer || NetMode == NM_DedicatedServer;
	if (Function->HasAnyFunctionFlags(FUNC_NetMulticast))
	{
		// A server runs a multicast itself and also sends it, unless the actor has no remote role;
		// a client only runs it locally.
		return bIsServer && RemoteRole != ROLE_None ? (FunctionCallspace::Local | FunctionCallspace::Remote) : FunctionCallspace::Local;
	}
	if (Role == ROLE_Authority)
	{
		// With authority, only client functions can leave this machine; a server function called
		// here is already where it belongs.
		if (!Function->HasAnyFunctionFlags(FUNC_NetClient) || RemoteRole == ROLE_None)
		{
			return FunctionCallspace::Local;
		}
		if (GetNetConnection() != nullptr)
		{
			return FunctionCallspace::Remote;
		}
		// No remote owner: a locally owned actor runs it here; one owned by a player who left
		// drops it.
		UPlayer* OwningPlayer = GetNetOwningPlayer();
		return OwningPlayer == nullptr || OwningPlayer->IsA<ULocalPlayer>() ? FunctionCallspace::Local : FunctionCallspace::Absorbed;
	}
	// Without authority, a server function goes to the server, while a client function runs here.
	return Function->HasAnyFunctionFlags(FUNC_NetServer) ? FunctionCallspace::Remote : FunctionCallspace::Local;
}

bool AActor::CallRemoteFunction(UFunction* Function, void* Parms, FOutParmRec* OutParms, FFrame* Stack)
{
	UNetDriver* Driver = GetNetDriver();
	if (Driver == nullptr)
	{
		return false;
	}
	// The null last argument marks the actor itself as the target; a component passes itself
	// there.
	Driver->ProcessRemoteFunction(this, Function, Parms, nullptr);
	return true;
}

void AActor::GatherCurrentMovement()
{
	if (RootComponent == nullptr)
	{
		return;
	}
	ReplicatedMovement.Location = RootComponent->GetComponentLocation();
	ReplicatedMovement.Rotation = GatheredRootRotator.Get(RootComponent->GetComponentTransform().GetRotation());
	ReplicatedMovement.LinearVelocity = GetVelocity();
	ReplicatedMovement.AngularVelocity = FVector::ZeroVector;
	ReplicatedMovement.bRepPhysics = false;
}

void AActor::OnRep_ReplicatedMovement()
{
	if (Role != ROLE_SimulatedProxy || RootComponent == nullptr)
	{
		return;
	}
	// Nothing non-finite from the wire reaches the component.
	if (ReplicatedMovement.Location.ContainsNaN() || ReplicatedMovement.Rotation.ContainsNaN() || ReplicatedMovement.LinearVelocity.ContainsNaN())
	{
		// One bad field rejects the whole update, so velocity and location are never applied from
		// a half-valid one.
		return;
	}
	PostNetReceiveVelocity(ReplicatedMovement.LinearVelocity);
	PostNetReceiveLocationAndRotation();
}

void AActor::PostNetReceiveLocationAndRotation()
{
	if (RootComponent != nullptr)
	{
		RootComponent->SetWorldLocationAndRotation(ReplicatedMovement.Location, ReplicatedMovement.Rotation, false, nullptr, ETeleportType::TeleportPhysics);
	}
}
