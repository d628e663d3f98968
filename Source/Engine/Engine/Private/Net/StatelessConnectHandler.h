#pragma once

#include "CoreMinimal.h"
#include "Net/NetAddress.h"

/*
 * The connection handshake that a server answers without keeping any state for the sender.
 *
 * A client's first datagram is an Initial packet. The server answers with a Challenge: the
 * time it was made and a cookie, the keyed hash of that time and the sender's address under a
 * server secret. Only a Response that returns a cookie the server can recompute for the same
 * address, not older than CookieLifetime, makes the server take a connection slot; the server
 * then confirms with an Ack. So a forged source address never gets a slot (the challenge goes
 * to the real owner of the address), a captured Response replayed from another address fails
 * its cookie, and a replay from the same address fails once the cookie's time is past.
 *
 * The secret changes every SecretLifetime seconds; cookies made under the previous secret stay
 * valid until their own lifetime ends. Every handshake packet has the same size, so a server
 * never sends more bytes than it was sent (no amplification for forged senders).
 *
 * Packet: HandshakeMagic, a type byte, then an 8-byte time and a 32-byte cookie (the Initial
 * packet carries the protocol version in their place and is padded with zeros).
 */
class ENGINE_API FStatelessConnectHandler
{
public:
	static constexpr uint8 HandshakeMagic = 0xC8;
	static constexpr int32 PacketSize = 42;
	static constexpr int32 CookieSize = 32;
	static constexpr double SecretLifetime = 15.0;
	static constexpr double CookieLifetime = 5.0;
	// A client sends its Initial or Response again after this long without an answer.
	static constexpr double ResendInterval = 0.5;

	enum class EPacketType : uint8
	{
		Initial = 1,
		Challenge = 2,
		Response = 3,
		Ack = 4,
	};

	// What a server does with a handshake datagram from an address without a connection.
	enum class EServerAction : uint8
	{
		// Not a handshake packet of ours, or one that fails its checks.
		Ignore,
		// Send OutReply back to the sender; nothing else.
		Reply,
		// The cookie came back: take a connection for the sender, then send OutReply (the Ack).
		Accept,
	};

	static bool IsHandshakePacket(const uint8* Data, int32 Count);

	// Server.
	explicit FStatelessConnectHandler(uint32 InProtocolVersion);
	EServerAction HandleServerPacket(const FNetAddress& From, const uint8* Data, int32 Count, double Now, TArray<uint8>& OutReply);
	// A handshake packet from an address that already has a connection: the client missed the
	// Ack and sends its Response again. True (with the Ack in OutReply) when its cookie is good.
	bool HandleResponseOfConnected(const FNetAddress& From, const uint8* Data, int32 Count, double Now, TArray<uint8>& OutReply);

	// Client.
	static TArray<uint8> MakeInitialPacket(uint32 ProtocolVersion);
	// The Response to a Challenge; false when Data is not a Challenge.
	static bool MakeResponsePacket(const uint8* Data, int32 Count, TArray<uint8>& OutResponse);
	// Whether Data acknowledges the given Response.
	static bool IsAckFor(const uint8* Data, int32 Count, const TArray<uint8>& Response);

private:
	bool UpdateSecrets(double Now);
	bool MakeCookie(const uint8* Secret, const FNetAddress& From, double Timestamp, uint8* OutCookie) const;
	bool IsCookieValid(const FNetAddress& From, const uint8* Data, double Now) const;
	static TArray<uint8> MakePacket(EPacketType Type, double Timestamp, const uint8* Cookie);

	uint32 ProtocolVersion = 0;
	uint8 CurrentSecret[CookieSize] = {};
	uint8 PreviousSecret[CookieSize] = {};
	double SecretTime = -1.0;
	bool bHavePrevious = false;
};
