#pragma once

#include "CoreMinimal.h"

/*
 * The key exchange that sets up a connection's encryption key: each peer makes a key pair,
 * hands its public key to the other, and both derive the same shared key from their own pair
 * and the peer's public key. Installed process-wide in FNetDelegates::ECDHDelegate by whoever
 * owns it; the game instance's encryption hooks use it during connection set-up.
 */
class ENGINE_API IECDHDelegate
{
public:
	virtual ~IECDHDelegate() = default;

	// Replaces the own key pair (and forgets the peer's key); false when none could be made.
	virtual bool CreateKeyPair() = 0;
	// The peer's public key, as it arrived; a new one clears any shared key derived before.
	virtual void SetPeerPublicKey(const TArray<uint8>& PeerPublicKey) = 0;
	virtual bool GetPublicKey(TArray<uint8>& OutPublicKey) = 0;
	// The key shared with the peer; false when it cannot be derived (no pair, no or bad peer key).
	virtual bool GetSharedKey(TArray<uint8>& OutSharedKey) = 0;
};

struct ENGINE_API FNetDelegates
{
	// The process's key exchange; null until installed. The installer owns and deletes it.
	static IECDHDelegate* ECDHDelegate;
};
