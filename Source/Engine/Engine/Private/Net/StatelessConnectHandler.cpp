/*
 * Builds and checks the fixed-size packets of the connection handshake for both ends. The client
 * side is static: MakeInitialPacket, then MakeResponsePacket on the Challenge, then IsAckFor on
 * the answer. The server side keeps only its protocol version and two secrets, and recomputes a
 * cookie from the sender's address and the time in the packet instead of remembering it. Both
 * server entry points call UpdateSecrets before they make or check a cookie.
 */
#include "Private/Net/StatelessConnectHandler.h"

#include "EncryptionContextOpenSSL.h"

#include <cstring>

namespace
{
	constexpr int32 StatelessTypeOffset = 1;
	constexpr int32 StatelessTimeOffset = 2;
	constexpr int32 StatelessCookieOffset = 10;

	// Rebuilds the time from its bits, lowest byte first, as MakePacket wrote them. Data must
	// already have passed IsHandshakePacket, since nothing here checks its length.
	double ReadTimestamp(const uint8* Data)
	{
		uint64 Bits = 0;
		for (int32 Index = 0; Index < 8; ++Index)
		{
			Bits |= uint64(Data[StatelessTimeOffset + Index]) << (8 * Index);
		}
		double Value = 0.0;
		std::memcpy(&Value, &Bits, sizeof(Value));
		return Value;
	}

	// Compares in time independent of where the first difference is.
	bool SameBytes(const uint8* A, const uint8* B, int32 Count)
	{
		uint8 Difference = 0;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Difference |= A[Index] ^ B[Index];
		}
		return Difference == 0;
	}
}

FStatelessConnectHandler::FStatelessConnectHandler(uint32 InProtocolVersion)
	: ProtocolVersion(InProtocolVersion)
{
}

bool FStatelessConnectHandler::IsHandshakePacket(const uint8* Data, int32 Count)
{
	// The exact size is what lets the other functions read at fixed offsets: 1 magic + 1 type + 8
	// time + 32 cookie = 42.
	return Data != nullptr && Count == PacketSize && Data[0] == HandshakeMagic;
}

TArray<uint8> FStatelessConnectHandler::MakePacket(EPacketType Type, double Timestamp, const uint8* Cookie)
{
	TArray<uint8> Packet;
	Packet.SetNumZeroed(PacketSize);
	Packet[0] = HandshakeMagic;
	Packet[StatelessTypeOffset] = static_cast<uint8>(Type);
	uint64 Bits = 0;
	std::memcpy(&Bits, &Timestamp, sizeof(Bits));
	for (int32 Index = 0; Index < 8; ++Index)
	{
		Packet[StatelessTimeOffset + Index] = static_cast<uint8>(Bits >> (8 * Index));
	}
	// Without a cookie its 32 bytes stay zero.
	if (Cookie != nullptr)
	{
		std::memcpy(Packet.GetData() + StatelessCookieOffset, Cookie, CookieSize);
	}
	return Packet;
}

TArray<uint8> FStatelessConnectHandler::MakeInitialPacket(uint32 InProtocolVersion)
{
	TArray<uint8> Packet = MakePacket(EPacketType::Initial, 0.0, nullptr);
	// The version takes the first 4 bytes of the time field, lowest first: 0x01020304 is sent as
	// 04 03 02 01.
	for (int32 Index = 0; Index < 4; ++Index)
	{
		Packet[StatelessTimeOffset + Index] = static_cast<uint8>(InProtocolVersion >> (8 * Index));
	}
	return Packet;
}

bool FStatelessConnectHandler::MakeResponsePacket(const uint8* Data, int32 Count, TArray<uint8>& OutResponse)
{
	if (!IsHandshakePacket(Data, Count) || Data[StatelessTypeOffset] != static_cast<uint8>(EPacketType::Challenge))
	{
		return false;
	}
	// Time and cookie go back unchanged, because the server needs that exact time to recompute the
	// cookie.
	OutResponse = MakePacket(EPacketType::Response, ReadTimestamp(Data), Data + StatelessCookieOffset);
	return true;
}

bool FStatelessConnectHandler::IsAckFor(const uint8* Data, int32 Count, const TArray<uint8>& Response)
{
	// Compares the 40 bytes after the type, so an Ack for another Response does not match.
	return IsHandshakePacket(Data, Count) && Response.Num() == PacketSize && Data[StatelessTypeOffset] == static_cast<uint8>(EPacketType::Ack)
		&& std::memcmp(Data + StatelessTimeOffset, Response.GetData() + StatelessTimeOffset, PacketSize - StatelessTimeOffset) == 0;
}

bool FStatelessConnectHandler::UpdateSecrets(double Now)
{
	// A negative SecretTime means no secret has been made yet. Secrets change only when a packet
	// arrives, not on a timer.
	if (SecretTime >= 0.0 && Now - SecretTime < SecretLifetime)
	{
		return true;
	}
	if (SecretTime >= 0.0)
	{
		// Must run before the new secret overwrites the current one. A cookie made 14 s into a
		// secret's life stays acceptable until 19 s, and the next change comes 15 s after this one
		// at the earliest, so one previous secret is enough.
		std::memcpy(PreviousSecret, CurrentSecret, CookieSize);
		bHavePrevious = true;
	}
	if (!FEncryptionContextOpenSSL::CreateRandomBytes(CurrentSecret, CookieSize))
	{
		return false;
	}
	SecretTime = Now;
	return true;
}

bool FStatelessConnectHandler::MakeCookie(const uint8* Secret, const FNetAddress& From, double Timestamp, uint8* OutCookie) const
{
	// 8 bytes of time, 4 of address and 2 of port. With the port included, a cookie fails when it
	// returns from another port of the same address.
	uint8 Input[14];
	uint64 Bits = 0;
	std::memcpy(&Bits, &Timestamp, sizeof(Bits));
	for (int32 Index = 0; Index < 8; ++Index)
	{
		Input[Index] = static_cast<uint8>(Bits >> (8 * Index));
	}
	for (int32 Index = 0; Index < 4; ++Index)
	{
		Input[8 + Index] = static_cast<uint8>(From.Address >> (8 * Index));
	}
	Input[12] = static_cast<uint8>(From.Port);
	Input[13] = static_cast<uint8>(From.Port >> 8);
	return FEncryptionContextOpenSSL::HMAC_SHA256(Secret, CookieSize, Input, sizeof(Input), OutCookie);
}

bool FStatelessConnectHandler::IsCookieValid(const FNetAddress& From, const uint8* Data, double Now) const
{
	const double Timestamp = ReadTimestamp(Data);
	// The time comes from the packet, so one in the future gives a negative age and is refused.
	// With Now at 100, a time of 96 passes this check and 94 does not.
	const double Age = Now - Timestamp;
	// NaN fails both comparisons.
	if (SecretTime < 0.0 || !(Age >= 0.0 && Age <= CookieLifetime))
	{
		return false;
	}
	uint8 Expected[CookieSize];
	if (MakeCookie(CurrentSecret, From, Timestamp, Expected) && SameBytes(Expected, Data + StatelessCookieOffset, CookieSize))
	{
		return true;
	}
	// Covers a cookie made just before the secret changed.
	return bHavePrevious && MakeCookie(PreviousSecret, From, Timestamp, Expected) && SameBytes(Expected, Data + StatelessCookieOffset, CookieSize);
}

FStatelessConnectHandler::EServerAction FStatelessConnectHandler::HandleServerPacket(const FNetAddress& From, const uint8* Data, int32 Count, double Now, TArray<uint8>& OutReply)
{
	// The format check comes first, so other datagrams never cause a new secret to be made.
	if (!IsHandshakePacket(Data, Count) || !UpdateSecrets(Now))
	{
		return EServerAction::Ignore;
	}
	const uint8 Type = Data[StatelessTypeOffset];
	if (Type == static_cast<uint8>(EPacketType::Initial))
	{
		uint32 Version = 0;
		for (int32 Index = 0; Index < 4; ++Index)
		{
			Version |= uint32(Data[StatelessTimeOffset + Index]) << (8 * Index);
		}
		uint8 Cookie[CookieSize];
		// A client with another protocol version gets no answer at all.
		if (Version != ProtocolVersion || !MakeCookie(CurrentSecret, From, Now, Cookie))
		{
			return EServerAction::Ignore;
		}
		// The packet must carry the same Now that went into the cookie, as the server keeps no
		// copy of it.
		OutReply = MakePacket(EPacketType::Challenge, Now, Cookie);
		return EServerAction::Reply;
	}
	if (Type == static_cast<uint8>(EPacketType::Response) && IsCookieValid(From, Data, Now))
	{
		// Echoes the Response's own time and cookie, which IsAckFor compares on the client.
		OutReply = MakePacket(EPacketType::Ack, ReadTimestamp(Data), Data + StatelessCookieOffset);
		return EServerAction::Accept;
	}
	return EServerAction::Ignore;
}

bool FStatelessConnectHandler::HandleResponseOfConnected(const FNetAddress& From, const uint8* Data, int32 Count, double Now, TArray<uint8>& OutReply)
{
	// Unlike HandleServerPacket, takes nothing but a Response, and the cookie's age limit still
	// applies to one sent again.
	if (!IsHandshakePacket(Data, Count) || Data[StatelessTypeOffset] != static_cast<uint8>(EPacketType::Response) || !UpdateSecrets(Now)
		|| !IsCookieValid(From, Data, Now))
	{
		return false;
	}
	OutReply = MakePacket(EPacketType::Ack, ReadTimestamp(Data), Data + StatelessCookieOffset);
	return true;
}
