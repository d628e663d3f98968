#pragma once

#include "CoreMinimal.h"
#include "Game/Social/GamePlatform.h"
#include "UI/CorvainListViewEntry.h"
#include "UI/Social/OnlineStatus.h"
#include "SocialInviteItemWidget.generated.h"

class USocialInviteWidget;
struct FSocialFriend;

// One friend of the invite screen: the name, the platform icon and what the friend is doing.
UCLASS(Blueprintable)
class QUILLARK_API USocialInviteItemWidget : public UCorvainListViewEntry
{
	GENERATED_BODY()

public:
	// Shows Friend as entry Index of the screen's friend list.
	void SetFriend(int32 Index, const FSocialFriend& Friend);
	EOnlineStatus GetOnlineStatus() const { return OnlineStatus; }
	EGamePlatform GetGamePlatform() const { return GamePlatform; }

	UFUNCTION(BlueprintImplementableEvent, Category = "Social")
	void SetDisplayName(const FText& UserName);
	UFUNCTION(BlueprintImplementableEvent, Category = "Social")
	void SetGamePlatformIcon(EGamePlatform Platform);

	UPROPERTY(EditAnywhere, Instanced, BlueprintReadOnly, Category = "Social")
	USocialInviteWidget* InviteWidget = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Social")
	int32 FriendIndex = 0;

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Social")
	EGamePlatform GamePlatform = EGamePlatform::None;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Social")
	EOnlineStatus OnlineStatus = EOnlineStatus::Offline;
};
