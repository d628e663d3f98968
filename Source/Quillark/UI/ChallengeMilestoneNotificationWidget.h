#pragma once

#include "CoreMinimal.h"
#include "UI/NotificationWidget.h"
#include "ChallengeMilestoneNotificationWidget.generated.h"

// The notice of a challenge milestone reached; content shows its description under the heading.
UCLASS(Blueprintable)
class QUILLARK_API UChallengeMilestoneNotificationWidget : public UNotificationWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Notification")
	FText Description;
};
