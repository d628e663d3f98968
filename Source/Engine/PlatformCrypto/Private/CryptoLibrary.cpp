/*
 * Opens libcrypto on first use and hands out a table of its functions. Get keeps one instance for
 * the process; its constructor opens the file, then fills the table through ResolveFunctions. The
 * table pointer stays set only if both steps succeed, and IsLoaded reads that pointer, so Get
 * returns either a complete table or null.
 */
#include "CryptoLibrary.h"

#include "CryptoFunctions.h"
#include "Logging/LogMacros.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlatformCrypto, Log, All);

// The static's initialiser runs once even if several threads make the first call together. A
// failed instance is kept as well, so a failed open is not tried again.
const FCryptoFunctions* FCryptoLibrary::Get()
{
	// Never destroyed: keys may still be freed through it at exit.
	static const FCryptoLibrary* Process = [] {
		const FCryptoLibrary* Opened = new FCryptoLibrary(QUILLARK_CRYPTO_FILE_NAME);
		if (!Opened->IsLoaded())
		{
			UE_LOG(LogPlatformCrypto, Error, TEXT("The cryptography library %s could not be loaded: %s. Every encrypted exchange fails."), TEXT(QUILLARK_CRYPTO_FILE_NAME), *Opened->GetLoadError());
		}
		return Opened;
	}();
	return Process->IsLoaded() ? &Process->Api() : nullptr;
}

FCryptoLibrary::FCryptoLibrary(const char* InFileName)
	: Library(InFileName)
{
	if (!Library.IsLoaded())
	{
		return;
	}
	Functions = new FCryptoFunctions();
	ResolveFunctions(*Functions);
	// Asked a second time because a name that cannot be resolved makes the library count as not
	// loaded; dropping the table keeps null entries from reaching a caller.
	if (!Library.IsLoaded())
	{
		delete Functions;
		Functions = nullptr;
	}
}

FCryptoLibrary::~FCryptoLibrary()
{
	delete Functions;
}

void FCryptoLibrary::ResolveFunctions(FCryptoFunctions& F)
{
	// The compiler does not check a name against the field beside it, so a new entry needs the
	// exact exported name here and its field in FCryptoFunctions.
	Library.Resolve("EVP_PKEY_CTX_new_from_name", F.PkeyCtxNewFromName);
	Library.Resolve("EVP_PKEY_CTX_new_from_pkey", F.PkeyCtxNewFromPkey);
	Library.Resolve("EVP_PKEY_CTX_free", F.PkeyCtxFree);
	Library.Resolve("EVP_PKEY_fromdata_init", F.PkeyFromdataInit);
	Library.Resolve("EVP_PKEY_fromdata", F.PkeyFromdata);
	Library.Resolve("EVP_PKEY_public_check", F.PkeyPublicCheck);
	Library.Resolve("EVP_PKEY_free", F.PkeyFree);
	Library.Resolve("EVP_PKEY_derive_init", F.PkeyDeriveInit);
	Library.Resolve("EVP_PKEY_derive_set_peer", F.PkeyDeriveSetPeer);
	Library.Resolve("EVP_PKEY_derive", F.PkeyDerive);
	Library.Resolve("EVP_PKEY_Q_keygen", F.PkeyQuickKeygen);
	Library.Resolve("EVP_PKEY_get1_encoded_public_key", F.PkeyGetEncodedPublicKey);
	Library.Resolve("EVP_Digest", F.Digest);
	Library.Resolve("EVP_sha256", F.Sha256);
	Library.Resolve("HMAC", F.Hmac);
	Library.Resolve("RAND_bytes", F.RandBytes);
	Library.Resolve("OPENSSL_cleanse", F.Cleanse);
	Library.Resolve("CRYPTO_free", F.Free);
	Library.Resolve("OSSL_PARAM_construct_utf8_string", F.ParamUtf8String);
	Library.Resolve("OSSL_PARAM_construct_octet_string", F.ParamOctetString);
	Library.Resolve("OSSL_PARAM_construct_end", F.ParamEnd);
}
