// A player's platform id on the net: the login option it comes from, and the player state's
// replicated value, which refuses ids no platform makes and keeps its object for an equal value.
#include "GameFramework/OnlineReplStructs.h"
#include "GameFramework/PlayerState.h"
#include "Private/Net/NetPacketArchive.h"
#include "Private/Net/NetPropertySerializer.h"

#include <gtest/gtest.h>

namespace
{
	class FNoObjectRefs : public INetObjectResolver
	{
	public:
		virtual void WriteObjectRef(FNetPacketWriter& Writer, UObject* Object) override { Writer.WritePacked(0); }
		virtual UObject* ReadObjectRef(FNetPacketReader& Reader, bool& bOutUnmapped) override
		{
			Reader.ReadPacked();
			return nullptr;
		}
	};

	const FProperty* UniqueIdProperty()
	{
		return APlayerState::StaticClass()->FindPropertyByName(TEXT("UniqueId"));
	}

	FUniqueNetIdRepl MakeId(const FString& Id, const TCHAR* Type = TEXT("Steam"))
	{
		// Builds the id directly instead of parsing a login option, so the tests can also make ids
		// with spaces, slashes or too many characters.
		return FUniqueNetIdRepl(MakeShared<const FUniqueNetId>(Id, FName(Type)));
	}

	TArray<uint8> Write(const FUniqueNetIdRepl& Value)
	{
		FNoObjectRefs Resolver;
		FNetPacketWriter Writer;
		UE::Net::WriteNetValue(UniqueIdProperty(), &Value, Writer, Resolver);
		// The writer is local and finished with, so its bytes are moved out instead of copied.
		return MoveTemp(Writer.Bytes);
	}

	// Reads Bytes into Into; whether the value was refused.
	bool ReadRefused(const TArray<uint8>& Bytes, FUniqueNetIdRepl& Into)
	{
		FNoObjectRefs Resolver;
		FNetPacketReader Reader(Bytes.GetData(), Bytes.Num());
		FNetReadContext Context(Resolver);
		// Expected to succeed for refused ids too: the bytes are well formed, and only bRejected
		// tells the two outcomes apart.
		EXPECT_TRUE(UE::Net::ReadNetValue(UniqueIdProperty(), &Into, Reader, Context));
		return Context.bRejected;
	}
}

TEST(NetUniqueId, ALoginOptionNamesAnIdOnlyInTheFormTypeColonIdOfPlainCharacters)
{
	struct FCase
	{
		const TCHAR* Option;
		const TCHAR* Expected;
	};
	// The first two options must come back unchanged. The others each break one rule: no colon,
	// nothing before it, nothing after it, a space, a question mark, a second colon.
	const FCase Cases[] = {
		{TEXT("Steam:76561198000000001"), TEXT("Steam:76561198000000001")},
		{TEXT("NULL:host-name_1.local"), TEXT("NULL:host-name_1.local")},
		{TEXT("76561198000000001"), TEXT("")},
		{TEXT(":123"), TEXT("")},
		{TEXT("Steam:"), TEXT("")},
		{TEXT("Steam:12 34"), TEXT("")},
		{TEXT("Steam:12?Name=x"), TEXT("")},
		{TEXT("Steam:a:b"), TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FUniqueNetIdRepl::FromLoginOption(Case.Option).ToLoginOption(), Case.Expected) << Case.Option;
	}
	// The limit counts only the characters after the colon: one too many is invalid, exactly
	// MaxIdLength is still accepted.
	EXPECT_FALSE(FUniqueNetIdRepl::FromLoginOption(TEXT("Steam:") + FString::ChrN(FUniqueNetIdRepl::MaxIdLength + 1, TEXT('1'))).IsValid());
	EXPECT_TRUE(FUniqueNetIdRepl::FromLoginOption(TEXT("Steam:") + FString::ChrN(FUniqueNetIdRepl::MaxIdLength, TEXT('1'))).IsValid());
}

TEST(NetUniqueId, ThePlayerStatesIdTravelsWholeAndAnEqualValueKeepsTheHeldObject)
{
	// The helpers pass this property on unchecked, so a missing one has to stop the test here.
	ASSERT_NE(UniqueIdProperty(), nullptr);
	FUniqueNetIdRepl Received;
	EXPECT_FALSE(ReadRefused(Write(MakeId(TEXT("1002"))), Received));
	EXPECT_EQ(Received.ToLoginOption(), TEXT("Steam:1002"));
	// Holding a reference keeps the first object alive, so a newly allocated id cannot take its
	// address and make the comparison below pass by accident.
	const FUniqueNetIdPtr Held = Received.GetUniqueNetId();
	// MakeId allocates a new object on each call, so the pointers can match only if reading an
	// equal value leaves the held one in place.
	EXPECT_FALSE(ReadRefused(Write(MakeId(TEXT("1002"))), Received));
	EXPECT_EQ(Received.GetUniqueNetId(), Held) << "the same player keeps one id object";
	EXPECT_FALSE(ReadRefused(Write(MakeId(TEXT("1003"))), Received));
	EXPECT_EQ(Received.ToString(), TEXT("1003"));
	// Having no id is a legitimate value: it is not refused, and it clears the id held before.
	EXPECT_FALSE(ReadRefused(Write(FUniqueNetIdRepl()), Received));
	EXPECT_FALSE(Received.IsValid()) << "no id";
}

TEST(NetUniqueId, AnIdNoPlatformMakesIsRefusedAndTheHeldOneKept)
{
	// Shared by all the rounds, so each refusal must leave 1002 in place for the next one.
	FUniqueNetIdRepl Received = MakeId(TEXT("1002"));
	// In turn: a space in the id, a slash in the type, and an id one character over the limit.
	// They can all be written; it is the read that refuses them.
	for (const FUniqueNetIdRepl& Hostile : {MakeId(TEXT("12 34")), MakeId(TEXT("1002"), TEXT("St/eam")), MakeId(FString::ChrN(FUniqueNetIdRepl::MaxIdLength + 1, TEXT('9')))})
	{
		EXPECT_TRUE(ReadRefused(Write(Hostile), Received)) << *Hostile.ToString();
		EXPECT_EQ(Received.ToString(), TEXT("1002"));
	}
}
