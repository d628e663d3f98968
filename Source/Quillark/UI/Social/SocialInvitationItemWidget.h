#pragma once

#include "CoreMinimal.h"
#include "Game/Social/GamePlatform.h"
#include "ZRNUserWidget.h"
#include "SocialInvitationItemWidget.generated.h"

class FOnlineSessionSearchResult;
class UTexture2D;

// One received co-op invitation of the invitation list, with its own accept or decline (content
// hands the item's session id to the container's decision).
UCLASS(Blueprintable)
class QUILLARK_API USocialInvitationItemWidget : public UZRNUserWidget
{
	GENERATED_BODY()

public:
	// Shows the invitation of SearchResult, received on Platform.
	void SetInvitation(EGamePlatform Platform, const FOnlineSessionSearchResult& SearchResult);

	UFUNCTION(BlueprintCallable, Category = "Social")
	FString GetSessionIdStr() const { return SessionIdStr; }

	UFUNCTION(BlueprintImplementableEvent, Category = "Social")
	void SetInvitationDetails(const FText& DisplayName, UTexture2D* Avatar, EGamePlatform Platform);

protected:
	// "InvalidSession" for an invitation without where to join.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Social")
	FString SessionIdStr;
};
