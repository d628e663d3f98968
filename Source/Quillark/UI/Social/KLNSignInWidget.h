#pragma once

#include "CoreMinimal.h"
#include "CorvainSaveGameTypes.h"
#include "UI/PauseMenu.h"
#include "KLNSignInWidget.generated.h"

class USocialManager_PC;
class UTexture2D;

/*
 * The page on which a desktop player links the game's online account to a console-network
 * account, or removes the link. The services' link address is shown as a QR code (asked again
 * 30 s after each answer) and opened in the browser on request; the link state is polled 5 s
 * after each answer and follows the save game, which only the social manager writes. At most one
 * request of each kind is out; answers arriving after the page is gone are dropped.
 */
UCLASS(Blueprintable)
class QUILLARK_API UKLNSignInWidget : public UPauseMenu
{
	GENERATED_BODY()

public:
	static constexpr float QRRefreshSeconds = 30.f;
	static constexpr float AccountPollSeconds = 5.f;
	// The QR sides the account service can make (versions 3 to 40 with their quiet zones).
	static constexpr uint32 MinQRSide = 29;
	static constexpr uint32 MaxQRSide = 185;

	virtual void ZRNTick(float DeltaTime) override;

	EKLNLinkState GetLinkState() const { return LinkState; }
	UTexture2D* GetQRTexture() const { return QRTexture2D; }
	const FString& GetRegisterUrl() const { return RegisterUrl; }
	bool IsQRRequestPending() const { return bQRRequestPending; }
	bool IsAccountPollPending() const { return bAccountPollPending; }
	bool IsDeregisterPending() const { return bDeregisterPending; }
	bool IsRegisterUrlPending() const { return bRegisterUrlPending; }

protected:
	virtual void NativeConstruct() override;
	virtual void NativeDestruct() override;

	UFUNCTION(BlueprintCallable, Category = "KLN")
	void StartKLNLink();
	UFUNCTION(BlueprintCallable, Category = "KLN")
	void StartKLNUnlink();
	UFUNCTION(BlueprintCallable, Category = "KLN")
	void UpdateQRCode();
	UFUNCTION(BlueprintCallable, Category = "KLN")
	bool IsKLNLinkEnabled() const;

	UFUNCTION()
	void OnPlatformConnected();
	// Bound while connecting as the connection's counterpart; a failed connection changes nothing.
	UFUNCTION()
	void OnPlatformDisConnected();

	void OnUpdateQRCode(bool bWasSuccessful, FString Url);
	void LaunchURL(bool bWasSuccessful, FString Url);
	void OnUpdateRegisterKLNAccount(bool bWasSuccessful);
	void DeregisterComplete(bool bWasSuccessful);

	UFUNCTION(BlueprintImplementableEvent, Category = "KLN")
	void UpdateLinkButtonState();
	UFUNCTION(BlueprintImplementableEvent, Category = "KLN")
	void UpdateLinkQRImage();

	void StartKLNRegister();
	void StartKLNDeregister();
	// Rebuilds QRTexture2D from RegisterUrl; false (the old texture kept) when the service makes
	// no image or one that is not side x side RGBA within the QR sizes.
	bool UpdateQRTexture2D();
	void Tick_UpdateRegisteredAccount(float DeltaTime);
	void Tick_UpdateRegisterUrl(float DeltaTime);

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "KLN")
	EKLNLinkState LinkState = EKLNLinkState::UnLinked;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Transient, Category = "KLN")
	UTexture2D* QRTexture2D = nullptr;

	FString RegisterUrl;
	float QRRefreshTimer = 0.f;
	float AccountPollTimer = 0.f;
	bool bQRRequestPending = false;
	bool bAccountPollPending = false;
	bool bDeregisterPending = false;
	bool bRegisterUrlPending = false;

private:
	USocialManager_PC* GetPCSocialManager() const;
	// The link state the save game holds; Fallback without one.
	EKLNLinkState GetSavedLinkState(EKLNLinkState Fallback) const;
	// Connects first, then links or unlinks by the link state.
	void ConnectThen(USocialManager_PC& Social);
	// An address the page may draw or open; any other is refused with one log line.
	static bool IsUsableAddress(const FString& Url);
};
