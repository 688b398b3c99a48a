"""The catalogue's main path as a testing tool drives it over the
accessibility bus: log in by clicking a customer in the open list, read the
About box chosen in the Help menu, order an album with a card, read the
confirmation and the status text.

Build C first chooses the album in the tree and asks for a quantity of none,
whose message box it reads; builds A and B order the album shown first.
"""

import re

from orvanta_bus.scenario import run
from orvanta_bus.steps import StepFailed, expect

CUSTOMER = "Margaret Olsen"
ALBUM = "Symphony No. 9 in D minor"
CARD_NUMBER = "4111 1111 1111 1111"
CARD_EXPIRES = "12/30"


def log_in(screen, step):
    with step(f"choose {CUSTOMER} in the open list of the login"):
        login = screen.window("Orvanta Login", timeout=60)
        names = screen.find(login, role="combo box", description="lstUserName")
        screen.click(names)
        screen.click(screen.find(names, role="list item", name=CUSTOMER))
        screen.wait_for_name(names, CUSTOMER, after=f"a click on '{CUSTOMER}'")

    with step("type the password into the field labelled 'Password:'"):
        screen.enter_text(screen.labelled(login, "Password:"), "secret")

    with step("log in with OK"):
        screen.click(screen.find(login, role="push button", name="OK"))
        screen.wait_closed(login)
        return screen.window("Orvanta Online", timeout=30)


def read_about(screen, step, main):
    with step("choose 'About Orvanta Online' in the Help menu"):
        help_menu = screen.find(main, role="menu", name="Help")
        screen.click(help_menu)
        screen.click(screen.find(help_menu, role="menu item", name="About Orvanta Online"))
        about = screen.window(re.compile(r"About .+"))
        screen.click(screen.find(about, role="push button", name="OK"))
        screen.wait_closed(about)


def choose_album(screen, step, main):
    with step(f"choose '{ALBUM}' in the tree"):
        tree = screen.find(main, role="tree", description="treMain")
        screen.click(screen.find(tree, name=ALBUM, role="table cell"))
        composition = screen.find(main, role="label", description="lblComposition")
        screen.wait_for_name(composition, ALBUM, after=f"a click on '{ALBUM}'")


def set_quantity(screen, form, quantity):
    screen.enter_text(screen.labelled(form, "Quantity:"), str(quantity))


def enter_payment(screen, form):
    """The card of the order; the customer's address is the login's."""
    screen.enter_text(screen.labelled(form, "Card Number (include the spaces):"), CARD_NUMBER)
    screen.enter_text(screen.labelled(form, "Expiration Date:"), CARD_EXPIRES)


def open_order_form(screen, step, main, album):
    with step("open the order form for the album"):
        screen.click(screen.find(main, role="push button", description="cmdOrder"))
        form = screen.window("Make An Order")
        shown = screen.find(form, role="label", description="lblAlbumInfo")
        expect(album in screen.name(shown),
               f"label lblAlbumInfo shows '{screen.name(shown)}', not the album '{album}'")
    return form


def refuse_no_quantity(screen, step, form):
    with step("a quantity of none is refused in a message box"):
        set_quantity(screen, form, 0)
        screen.click(screen.find(form, role="push button", name="Place Order"))
        box = screen.message_box("Invalid Quantity Ordered", "Order quantity must be greater than 0.")
        screen.click(screen.find(box, role="push button", name="OK"))
        screen.wait_closed(box)


def place_order(screen, step, form, price):
    with step("order two of the album with a card"):
        enter_payment(screen, form)
        set_quantity(screen, form, 2)
        sub_total = screen.find(form, role="label", description="lblSubTotal")
        screen.wait_for_name(sub_total, f"$ {2 * price:,.2f}", after="a quantity of 2")
        screen.click(screen.find(form, role="push button", name="Place Order"))


def read_confirmation(screen, step, main, album):
    with step("read the confirmation and the status text"):
        confirmation = screen.window("Order Confirmation")
        text = screen.find(confirmation, role="label", description="lblConfirmation")
        expect(album in screen.name(text) and "has been received" in screen.name(text),
               f"label lblConfirmation reads '{screen.name(text)}'")
        screen.click(screen.find(confirmation, role="push button", name="OK"))
        status = screen.find(main, role="status bar", description="statusMain")
        screen.wait_for_name(status, "Your order has been received!", after="the order")


def shown_album(screen, main):
    """The composition shown in the main window and its price."""
    composition = screen.name(screen.find(main, role="label", description="lblComposition"))
    price = screen.name(screen.find(main, role="label", description="lblPrice", showing=False))
    try:
        return composition, float(price)
    except ValueError:
        raise StepFailed(f"label lblPrice reads '{price}', not a price") from None


def main_path(screen, step, program):
    main = log_in(screen, step)
    read_about(screen, step, main)
    if program == "OrvantaC":
        choose_album(screen, step, main)
    album, price = shown_album(screen, main)
    form = open_order_form(screen, step, main, album)
    if program == "OrvantaC":
        refuse_no_quantity(screen, step, form)
    place_order(screen, step, form, price)
    read_confirmation(screen, step, main, album)


if __name__ == "__main__":
    run("OrvantaC", main_path)
