#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Misc/Guid.h"
#include "Templates/SubclassOf.h"
#include "PingableComponent.generated.h"

class UPingActorAdornmentWidget;

// Lets a co-op player ping its owner; enemy pings show the enemy adornment. A ping is known on
// every machine by its id, so that any of them can take the same ping back.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPingableComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UPingableComponent();

	// Shows the ping: the adornment over the owner (in the partner's colour with
	// bUseAlternateColor) on this machine's HUD. A marker that goes when pinged is destroyed instead.
	UFUNCTION(BlueprintCallable, Category = "Ping")
	void Ping(const FGuid& PingGuid, bool bUseAlternateColor);
	// Takes the ping back: the adornment goes (a marker that goes when pinged is destroyed).
	UFUNCTION(BlueprintCallable, Category = "Ping")
	void CancelPing();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Ping")
	bool bIsEnemyPing = false;
	// The marker shown over the owner while it is pinged.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Ping")
	TSubclassOf<UPingActorAdornmentWidget> Adornment;
	// A location marker's: a second ping of it (or a take-back) removes the marker.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Ping")
	bool DestroyWhenPinged = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Ping")
	bool IsPinged = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Ping")
	FGuid PingRequestGuid;
	// Seconds since the ping was shown.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Ping")
	float PingTimer = 0.f;

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
};
