#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialFriend.h"
#include "UI/Social/InviteFriendDetail.h"
#include "ZRNScreenWidget.h"
#include "SocialInviteWidget.generated.h"

class USocialInviteItemWidget;
class UWidget;

DECLARE_DELEGATE_TwoParams(FSocialInviteWidgetClosed, bool /*bSuccess*/, int32 /*ErrorCode*/);

/*
 * The friend list from which the host invites a friend to the running co-op game, opened by the
 * party manager. Its looks are content; the native side keeps the friends (testers' fake ones
 * appended, see "Corvain.Friends.Fake*"), one item each refreshed every RefreshInterval seconds,
 * sends the invitation and tells the party manager through CloseCallback how it closed.
 */
UCLASS(Blueprintable)
class QUILLARK_API USocialInviteWidget : public UZRNScreenWidget
{
	GENERATED_BODY()

public:
	// Pops this screen and tells the native callback whether a friend was picked.
	UFUNCTION(BlueprintCallable, Category = "Social")
	void CloseWidget(bool bSelected);

	// Fills the friend list again: the social manager's invite friends, then the fake ones.
	void UpdateFriendList();
	const TArray<FSocialFriend>& GetFriends() const { return Friends; }
	const TArray<USocialInviteItemWidget*>& GetFriendWidgets() const { return FriendWidgets; }

	virtual void NativeEnterScreen(const FZRNScreenEntry& Entry, bool bFreshEntry) override;
	virtual void ZRNTick(float DeltaTime) override;

	UFUNCTION(BlueprintImplementableEvent, Category = "Social")
	void BuildInviteFriendsPage();
	UFUNCTION(BlueprintImplementableEvent, Category = "Social")
	void UpdateInviteFriendsPage();

	UPROPERTY(EditAnywhere, Instanced, BlueprintReadOnly, Category = "Social")
	UWidget* UsernameText = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Social")
	TSubclassOf<USocialInviteItemWidget> ItemClass;
	// How many items content's page shows at once.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Social")
	int32 VisibleItems = 10;
	UPROPERTY(EditAnywhere, Instanced, BlueprintReadOnly, Category = "Social")
	TArray<USocialInviteItemWidget*> FriendWidgets;

	FSocialInviteWidgetClosed CloseCallback;
	float RefreshInterval = 15.0f;

	// Invites the friend at FriendIndex: only a platform friend playing this game; the screen
	// then closes as a success.
	UFUNCTION(BlueprintCallable, Category = "Social")
	void OnInvited(int32 FriendIndex);

protected:
	virtual void NativeConstruct() override;

	UFUNCTION(BlueprintCallable, Category = "Social")
	bool GetFriendDetail(int32 FriendIndex, FInviteFriendDetail& FriendDetail);
	UFUNCTION(BlueprintCallable, Category = "Social")
	void Refresh();
	// The co-op setup went away (Offline): nobody can be invited any more.
	UFUNCTION()
	void MultiplayerStateChanged();

	float RefreshCountdown = 0.0f;
	TArray<FSocialFriend> Friends;
};
