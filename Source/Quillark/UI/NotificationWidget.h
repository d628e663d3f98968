#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "NotificationWidget.generated.h"

// A short notice the HUD queues and shows in turn (a partner joined or left, and the like);
// content subclasses it for each kind of notice.
UCLASS(Blueprintable)
class QUILLARK_API UNotificationWidget : public UObject
{
	GENERATED_BODY()
};
