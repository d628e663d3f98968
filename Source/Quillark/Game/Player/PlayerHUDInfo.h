#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "UObject/WeakObjectPtr.h"
#include "PlayerHUDInfo.generated.h"

class ABasePlayerCharacter;
class UPlayerTetheringComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnTetheringStateChanged, UPlayerTetheringComponent*, TetheringComponent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHUDOnClientTetheringStateChanged, UPlayerTetheringComponent*, TetheringComponent);

// The HUD event hub of a local player controller: widgets bind to it alone, and it relays the
// gameplay events they need. Only local controllers keep one.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPlayerHUDInfo : public UActorComponent
{
	GENERATED_BODY()

public:
	// The partner's pawn whose events the HUD relays from now on.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void SetRemotePlayer(ABasePlayerCharacter* RemotePlayer);

	UFUNCTION(BlueprintPure, Category = "HUD")
	ABasePlayerCharacter* GetRemotePlayer() const { return RemotePlayerCharacter.Get(); }

	// This controller's own tethering changed state; and, on the host, the client's did.
	void TetheringStateChanged(UPlayerTetheringComponent* TetheringComponent) { OnTetheringStateChanged.Broadcast(TetheringComponent); }
	void ClientTetheringStateChanged(UPlayerTetheringComponent* TetheringComponent) { OnClientTetheringStateChanged.Broadcast(TetheringComponent); }

	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD")
	FHUDOnTetheringStateChanged OnTetheringStateChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD")
	FHUDOnClientTetheringStateChanged OnClientTetheringStateChanged;

private:
	TWeakObjectPtr<ABasePlayerCharacter> RemotePlayerCharacter;
};
