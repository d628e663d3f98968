#pragma once

#include "CoreMinimal.h"
#include "UI/ActorAdornmentWidget.h"
#include "PingActorAdornmentWidget.generated.h"

class UPingableComponent;

// The marker of a ping over the pinged actor; it knows the pingable component that shows it, so
// that a ping can be taken back by pointing at its marker. Content draws it.
UCLASS(Blueprintable)
class QUILLARK_API UPingActorAdornmentWidget : public UActorAdornmentWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Ping")
	UPingableComponent* PingableComponent = nullptr;

	// The partner's colour: the pinging player is the co-op client.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Ping")
	bool bUseAlternateColor = false;
};
