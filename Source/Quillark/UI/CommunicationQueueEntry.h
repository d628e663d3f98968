#pragma once

#include "CoreMinimal.h"
#include "CommunicationQueueEntry.generated.h"

class UCorvainTutorialWidget;
class UNotificationWidget;

// One communication waiting in the HUD's queue: a notification, a tutorial, or the place of a
// tutorial whose class is still loading.
USTRUCT(BlueprintType)
struct QUILLARK_API FCommunicationQueueEntry
{
	GENERATED_BODY()

	// -1 once ready; while loading, the load's identifier.
	UPROPERTY(BlueprintReadOnly, Category = "HUD")
	int32 LoadingId = -1;
	UPROPERTY(BlueprintReadOnly, Category = "HUD")
	bool bLoadingTutorial = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	UNotificationWidget* Notification = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	UCorvainTutorialWidget* Tutorial = nullptr;
};
