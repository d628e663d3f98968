#pragma once

#include "CoreMinimal.h"
#include "ZRNScreenWidget.h"
#include "SocialInviteWidget.generated.h"

DECLARE_DELEGATE_TwoParams(FSocialInviteWidgetClosed, bool /*bSuccess*/, int32 /*ErrorCode*/);

// The friend list from which the host invites a friend to the running co-op game, opened by the
// party manager. Its looks are content; the party manager hears through the native callback how
// it closed.
UCLASS(Blueprintable)
class QUILLARK_API USocialInviteWidget : public UZRNScreenWidget
{
	GENERATED_BODY()

public:
	// Pops this screen and tells the native callback whether a friend was picked.
	UFUNCTION(BlueprintCallable, Category = "Social")
	void CloseWidget(bool bSelected);

	FSocialInviteWidgetClosed OnClosed;
};
