#pragma once

#include "CoreMinimal.h"
#include "UI/NotificationWidget.h"
#include "GhostReplyNotificationWidget.generated.h"

// The notice of a reply to the player's ghost: the ghost manager names who replied.
UCLASS(Blueprintable)
class QUILLARK_API UGhostReplyNotificationWidget : public UNotificationWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Notification")
	FString Username;
};
