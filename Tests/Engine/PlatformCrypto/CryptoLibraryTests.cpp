#include <gtest/gtest.h>

#include <cstdlib>

#include "EncryptionContextOpenSSL.h"
#include "Private/CryptoLibrary.h"
#include "Process/LibraryInProcess.h"

namespace
{
constexpr const char* CryptoFileName = "libcrypto.so.3";

// Runs in a process of its own (the test binary started afresh), so nothing has called the
// library yet. Exit code 0 means every step held.
[[noreturn]] void CheckCryptoOpensAtTheFirstCall()
{
	if (IsLibraryInProcess(CryptoFileName))
	{
		std::_Exit(1);
	}
	uint8 Bytes[32] = {};
	if (!FEncryptionContextOpenSSL::CreateRandomBytes(Bytes, sizeof(Bytes)) || !IsLibraryInProcess(CryptoFileName))
	{
		std::_Exit(2);
	}
	FEncryptionContextOpenSSL Context;
	FECDHKeyPair* Pair = Context.CreateKeyPair_ECDH();
	TArray<uint8> PublicKey;
	const bool bKey = Context.GetPublicKey_ECDH(Pair, PublicKey) && PublicKey.Num() == FEncryptionContextOpenSSL::PublicKeySize_ECDH;
	Context.DestroyKeyPair_ECDH(Pair);
	std::_Exit(bKey ? 0 : 3);
}
}

// The library and what it loads stay out of a process that encrypts nothing: the host's start-up
// and every run that never joins or hosts a co-op game.
TEST(CryptoLibrary, OpensOnlyAtTheFirstCallAndThenServesIt)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(CheckCryptoOpensAtTheFirstCall(), ::testing::ExitedWithCode(0), "");
}

struct FUnusableCryptoCase
{
	const char* FileName;
	const char* ExpectedInError;
};

class CryptoLibraryUnusableTest : public ::testing::TestWithParam<FUnusableCryptoCase>
{
};

TEST_P(CryptoLibraryUnusableTest, IsNotLoadedAndSaysWhy)
{
	const FUnusableCryptoCase& Case = GetParam();
	const FCryptoLibrary Library(Case.FileName);
	EXPECT_FALSE(Library.IsLoaded());
	EXPECT_NE(Library.GetLoadError().ToStdString().find(Case.ExpectedInError), std::string::npos) << Library.GetLoadError().ToStdString();
}

INSTANTIATE_TEST_SUITE_P(Libraries, CryptoLibraryUnusableTest,
	::testing::Values(
		FUnusableCryptoCase{"libquillark-no-such-crypto.so.3", "libquillark-no-such-crypto.so.3"},
		// A library that opens but is not libcrypto: its table would be empty.
		FUnusableCryptoCase{"libz.so.1", "no function EVP_PKEY_CTX_new_from_name"}));

TEST(CryptoLibrary, TheInstalledLibraryResolvesEveryFunction)
{
	const FCryptoLibrary Library(CryptoFileName);
	EXPECT_TRUE(Library.IsLoaded()) << Library.GetLoadError().ToStdString();
	EXPECT_TRUE(Library.GetLoadError().IsEmpty());
}

// Calls through the resolved table give the library's answers: a published HMAC-SHA256 vector
// (RFC 4231, case 2) and one shared key from both sides of an exchange.
TEST(CryptoLibrary, CallsThroughTheTableGiveTheLibrarysAnswers)
{
	const char Key[] = "Jefe";
	const char Data[] = "what do ya want for nothing?";
	uint8 Mac[FEncryptionContextOpenSSL::HMACSize_SHA256] = {};
	ASSERT_TRUE(FEncryptionContextOpenSSL::HMAC_SHA256(reinterpret_cast<const uint8*>(Key), 4, reinterpret_cast<const uint8*>(Data), 28, Mac));
	const uint8 Expected[] = {0x5b, 0xdc, 0xc1, 0x46, 0xbf, 0x60, 0x75, 0x4e, 0x6a, 0x04, 0x24, 0x26, 0x08, 0x95, 0x75, 0xc7,
		0x5a, 0x00, 0x3f, 0x08, 0x9d, 0x27, 0x39, 0x83, 0x9d, 0xec, 0x58, 0xb9, 0x64, 0xec, 0x38, 0x43};
	EXPECT_EQ(0, memcmp(Mac, Expected, sizeof(Expected)));

	FEncryptionContextOpenSSL Context;
	FECDHKeyPair* Host = Context.CreateKeyPair_ECDH();
	FECDHKeyPair* Client = Context.CreateKeyPair_ECDH();
	TArray<uint8> HostPublic, ClientPublic, HostShared, ClientShared;
	ASSERT_TRUE(Context.GetPublicKey_ECDH(Host, HostPublic));
	ASSERT_TRUE(Context.GetPublicKey_ECDH(Client, ClientPublic));
	EXPECT_TRUE(Context.CreateSharedKeyHash_ECDH(Host, ClientPublic, HostShared));
	EXPECT_TRUE(Context.CreateSharedKeyHash_ECDH(Client, HostPublic, ClientShared));
	EXPECT_EQ(HostShared.Num(), FEncryptionContextOpenSSL::SharedKeySize_ECDH);
	EXPECT_EQ(HostShared, ClientShared);
	Context.DestroyKeyPair_ECDH(Host);
	Context.DestroyKeyPair_ECDH(Client);
}
